/*
 * Watches the counters in Texts and turns the start and end of counting into playing and fading
 * one audio source. _PlayState remembers the last state, so a fade is started once per change and
 * not on each update.
 */
#include "ui/animation/LinearTextSound.h"

#include <algorithm>

#include "core/Global.h"
#include "core/animation/Fading.h"
#include "core/settings/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::UI {

void LinearTextSound::Awake() {
  _Fading = GetComponent<Fading>();
  _Audio = GetComponent<Engine::AudioSource>();
}

void LinearTextSound::Update() {
  const bool counting = std::any_of(Texts.begin(), Texts.end(), [](const Engine::Ref<LinearText>& text) {
    const LinearText* t = text.Get();
    // An inactive text is left out even if its count is unfinished, so it cannot keep the sound
    // going.
    return t != nullptr && t->Delta() != 0 && t->gameObject().ActiveInHierarchy();
  });
  if (counting && !_PlayState) {
    _PlayState = true;
    if (_Fading) _Fading->FadeToOne(false);
    if (_Audio && !_Audio->isPlaying()) _Audio->Play();
  } else if (!counting && _PlayState) {
    _PlayState = false;
    if (_Fading) _Fading->FadeToZero(false);
  }
  if (_Audio == nullptr) return;
  // Without a fader the volume switches straight between 0 and 1.
  float volume = _Fading ? _Fading->Alpha() : (_PlayState ? 1.0f : 0.0f);
  if (Global* root = Global::Instance()) volume *= root->Settings().GetVolume(Cat);
  _Audio->SetVolume(volume);
  // Stops once the fade-out has reached silence. A user volume of 0 during counting does not stop
  // it, as _PlayState is still set.
  if (!_PlayState && volume == 0 && _Audio->isPlaying()) _Audio->Stop();
}

}  // namespace Tarvo::Framework::UI

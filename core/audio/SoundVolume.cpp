/*
 * Works out a volume from the user's settings and writes it to the audio sources on a component's
 * object. The three followers share the helpers below and differ in when they write: on enable,
 * also on each change of the fader, or on every unpaused frame. GetReferences or Relink has to
 * collect the sources first, as the writes go to that stored list.
 */
#include "core/audio/SoundVolume.h"

#include "base/components/GamePause.h"
#include "core/Global.h"
#include "core/animation/Fading.h"
#include "core/audio/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Audio {

namespace {

std::vector<Engine::Ref<Engine::AudioSource>> SourcesOn(const Engine::Component& c) {
  std::vector<Engine::Ref<Engine::AudioSource>> found;
  for (Engine::AudioSource* s : c.GetComponents<Engine::AudioSource>()) found.emplace_back(s);
  return found;
}

void SetAll(const std::vector<Engine::Ref<Engine::AudioSource>>& sources, float volume) {
  for (const auto& s : sources) {
    // A source that is gone since it was collected is skipped.
    if (s) s->SetVolume(volume);
  }
}

}  // namespace

float UserVolume(SoundCategory category, float factor) {
  Global* root = Global::Instance();
  // For example, a music volume of 0.5 with a factor of 0.5 gives 0.25.
  return root != nullptr ? root->Settings().GetVolume(category) * factor : factor;
}

// ---- SoundVolume ----------------------------------------------------------------

void SoundVolume::GetReferences() {
  StaticBehaviour::GetReferences();
  _Audios = SourcesOn(*this);
}

void SoundVolume::OnEnable() {
  StaticBehaviour::OnEnable();
  SetVolume();
}

void SoundVolume::SetVolume() { SetAll(_Audios, UserVolume(Category, VolumeFactor)); }

// ---- FadingSoundVolume ----------------------------------------------------------

void FadingSoundVolume::GetReferences() {
  StaticBehaviour::GetReferences();
  _Fading = GetComponent<Tarvo::Framework::Fading>();
  _Audios = SourcesOn(*this);
  // Never removed: the fader lives on the same object; the handler checks it is still here.
  if (auto* fading = _Fading.Get()) {
    // The value passed by the event is ignored, because SetVolume reads the fader's Alpha itself.
    fading->Changed.Add([self = Engine::Ref<FadingSoundVolume>(this)](float) {
      if (self) self->SetVolume();
    });
  }
}

void FadingSoundVolume::OnEnable() {
  StaticBehaviour::OnEnable();
  SetVolume();
}

void FadingSoundVolume::SetVolume() {
  const auto* fading = _Fading.Get();
  // Without a fader the multiplier is 1, so this acts like a plain SoundVolume.
  SetAll(_Audios, UserVolume(Category, VolumeFactor) * (fading != nullptr ? fading->Alpha() : 1.0f));
}

// ---- DynamicSoundVolume ---------------------------------------------------------

void DynamicSoundVolume::Awake() {
  DynamicBehaviour::Awake();
  // The reset must come before Relink, which applies the current volume to the sources at once.
  _Volume.Reset(0.0f);
  Relink();
}

void DynamicSoundVolume::Relink() {
  _Controller = GetComponent<AudioController>();
  auto sources = SourcesOn(*this);
  // Taken before the list is moved from below, so Audio() has the first source even when a
  // controller leaves _Audios empty.
  _Audio = sources.empty() ? Engine::Ref<Engine::AudioSource>() : sources.front();
  // The music controller sets its states' volumes itself; it takes the volume as its factor.
  _Audios = _Controller ? std::vector<Engine::Ref<Engine::AudioSource>>() : std::move(sources);
  Apply();
}

void DynamicSoundVolume::Apply() {
  if (AudioController* controller = _Controller.Get()) {
    controller->VolumeFactor = _Volume.Current();
    return;
  }
  SetAll(_Audios, _Volume.Current());
}

void DynamicSoundVolume::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused) return;
  // Worked out anew each frame, which is how changes to the settings or to VolumeFactor are picked
  // up.
  const float target = UserVolume(Category, VolumeFactor);
  if (target != _Volume.Current()) {
    if (FadingEnable) {
      _Volume.SetTarget(target);
      _Volume.Update(Fading);
    } else {
      _Volume.Reset(target);
    }
  }
  // Runs even when the target is already reached, so a volume set elsewhere is overwritten on the
  // next unpaused frame.
  Apply();
}

}  // namespace Tarvo::Framework::Audio

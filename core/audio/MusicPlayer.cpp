/*
 * Moves the volume of one source in a straight line from Update and changes clips at the end of a
 * fade. Play stores the new clip with its fade-in and starts the fade-out; when Update finishes
 * that fade, it takes the stored clip and starts the second one. Play and FadeTo share one set of
 * fade fields through StartFade, so a new call replaces the fade under way.
 */
#include "core/audio/MusicPlayer.h"

#include <algorithm>
#include <utility>

#include "base/components/GamePause.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework::Audio {

void MusicPlayer::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Audio = GetComponent<Engine::AudioSource>();
}

void MusicPlayer::StartFade(float volume, float fadeTime) {
  Engine::AudioSource* source = _Audio.Get();
  // Starts from the present volume, so a fade begun halfway through another does not jump.
  _StartVolume = source != nullptr ? source->volume() : 0.0f;
  _DestVolume = volume;
  // Anything under 0.01 s becomes 0, which makes Update go straight to the destination without
  // dividing by it.
  _FadeTime = fadeTime < EpsilonTime ? 0.0f : fadeTime;
  _FadeStartTime = Engine::Time::time();
  _IsFading = true;
}

void MusicPlayer::Play(std::shared_ptr<Engine::AudioClip> clip, float volume, float fadeInTime, float fadeOutTime) {
  _NextAudioClip = std::move(clip);
  _DestVolume2 = volume;
  _FadeTime2 = fadeInTime;
  Engine::AudioSource* source = _Audio.Get();
  StartFade(0.0f, source != nullptr && source->isPlaying() ? fadeOutTime : 0.0f);
}

void MusicPlayer::FadeTo(float volume, float fadeTime) { StartFade(volume, fadeTime); }

void MusicPlayer::Update() {
  if (GamePause::Paused) return;
  DynamicBehaviour::Update();
  Engine::AudioSource* source = _Audio.Get();
  if (!_IsFading || source == nullptr) return;
  if (_FadeTime > 0.0f) {
    const float t = (Engine::Time::time() - _FadeStartTime) / _FadeTime;
    if (t < 1.0f) {
      source->SetVolume(_StartVolume + std::clamp(t, 0.0f, 1.0f) * (_DestVolume - _StartVolume));
      return;
    }
  }
  source->SetVolume(_DestVolume);
  _IsFading = false;
  if (_NextAudioClip) {
    // A Play of the clip already playing only fades it out and in again.
    if (_NextAudioClip != _LastClip) {
      _LastClip = _NextAudioClip;
      if (source->isPlaying()) source->Stop();
      source->SetClip(_NextAudioClip);
      source->Play();
    }
    _NextAudioClip.reset();
    StartFade(_DestVolume2, _FadeTime2);
    // Returns before the stop below: the volume is at the bottom of the fade, but the clip has to
    // play on.
    return;
  }
  if (source->isPlaying() && source->volume() <= 0.01f) source->Stop();
}

}  // namespace Tarvo::Framework::Audio

// MusicPlayer: one source of music with fades. Play fades the present clip out,
// swaps in the new one (unless it is the clip already playing) and fades it in;
// FadeTo moves the volume. Times are scaled game time; nothing moves while the
// game is paused. States: idle; fading (toward a destination over a time); after
// a fade with a pending clip, a second fade toward the second destination. A new
// Play during any fade starts again from the present volume.
#pragma once

#include <memory>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Tarvo::Framework::Audio {

class MusicPlayer : public DynamicBehaviour {
 public:
  static constexpr float EpsilonTime = 0.01f;

  Engine::AudioSource* Audio() const { return _Audio.Get(); }
  const std::shared_ptr<Engine::AudioClip>& LastClip() const { return _LastClip; }

  void Play(std::shared_ptr<Engine::AudioClip> clip, float volume, float fadeInTime, float fadeOutTime);
  void FadeTo(float volume, float fadeTime);

 protected:
  void GetReferences() override;
  void Update() override;

 private:
  void StartFade(float volume, float fadeTime);

  Engine::Ref<Engine::AudioSource> _Audio;
  std::shared_ptr<Engine::AudioClip> _LastClip;
  float _FadeStartTime = 0.0f;
  float _DestVolume = 0.0f;
  float _DestVolume2 = 0.0f;
  float _FadeTime = 0.0f;
  float _FadeTime2 = 0.0f;
  float _StartVolume = 0.0f;
  std::shared_ptr<Engine::AudioClip> _NextAudioClip;
  bool _IsFading = false;
};

}  // namespace Tarvo::Framework::Audio

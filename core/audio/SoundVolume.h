// Volume followers: keep the sources on their object at the user's volume for a
// Category times VolumeFactor (VolumeFactor alone without an application root).
//   SoundVolume          sets it when enabled; later changes are not followed
//   FadingSoundVolume    times the Alpha of the Fading on its object, on each change
//   DynamicSoundVolume   every unpaused frame, smoothed when FadingEnable; starts
//                        silent, so a new follower glides (or jumps) up on its
//                        first unpaused frame; the scene loader fades it out by
//                        setting VolumeFactor to 0
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/Smoothing.h"
#include "core/audio/SoundCategory.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::Audio {

class AudioController;

// The user's volume for the category times factor; factor alone without a root.
float UserVolume(SoundCategory category, float factor);

class SoundVolume : public StaticBehaviour {
 public:
  SoundCategory Category = SoundCategory::FX;
  float VolumeFactor = 1.0f;

  void SetVolume();

 protected:
  void OnEnable() override;
  void GetReferences() override;

 private:
  std::vector<Engine::Ref<Engine::AudioSource>> _Audios;
};

class FadingSoundVolume : public StaticBehaviour {
 public:
  SoundCategory Category = SoundCategory::FX;
  float VolumeFactor = 1.0f;

  Tarvo::Framework::Fading* Fading() const { return _Fading.Get(); }
  void SetVolume();

 protected:
  void OnEnable() override;
  void GetReferences() override;

 private:
  Engine::Ref<Tarvo::Framework::Fading> _Fading;
  std::vector<Engine::Ref<Engine::AudioSource>> _Audios;
};

class DynamicSoundVolume : public DynamicBehaviour {
 public:
  SoundCategory Category = SoundCategory::FX;
  float VolumeFactor = 1.0f;
  bool FadingEnable = false;
  SmoothingParameters Fading;

  const std::vector<Engine::Ref<Engine::AudioSource>>& Audios() const { return _Audios; }
  Engine::AudioSource* Audio() const { return _Audio.Get(); }
  void SetAudio(Engine::AudioSource* audio) { _Audio = audio; }
  bool IgnoreSceneLoadManager() const { return _IgnoreSceneLoadManager; }
  void SetIgnoreSceneLoadManager(bool ignore) { _IgnoreSceneLoadManager = ignore; }
  // The volume now applied.
  float CurrentVolume() const { return _Volume.Current(); }

  // Collects the sources again and applies the current volume.
  void Relink();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply();

  Smoothing _Volume;
  Engine::Ref<AudioController> _Controller;
  Engine::Ref<Engine::AudioSource> _Audio;
  std::vector<Engine::Ref<Engine::AudioSource>> _Audios;
  bool _IgnoreSceneLoadManager = false;
};

}  // namespace Tarvo::Framework::Audio

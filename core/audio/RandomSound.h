// RandomSound: plays a clip drawn at random from Sounds when enabled (or when
// asked). A missing source is warned once at creation; a null clip in the list
// is warned when drawn.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "core/audio/RandomClips.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework::Audio {

class RandomSound : public StaticBehaviour {
 public:
  ClipList Sounds;

  virtual void PlaySound();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Ref<Engine::AudioSource> _Audio;
};

}  // namespace Tarvo::Framework::Audio

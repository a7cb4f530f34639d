// DistanceSound: when enabled, plays a clip drawn at random from the range of its
// distance to the main camera (horizontal or full), the ranges listed near to far.
// A missing source is warned once at creation; a null clip in a list is warned
// when drawn.
#pragma once

#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "core/audio/RandomClips.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework::Audio {

class DistanceSound : public StaticBehaviour {
 public:
  struct SoundRange {
    std::string Name;
    float Distance = 0.0f;  // upper bound, world units
    ClipList Sounds;
  };

  bool Horizontal = true;
  // Near to far.
  std::vector<SoundRange> Ranges;

  virtual void PlaySound(const SoundRange& sd);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Ref<Engine::AudioSource> _Audio;
};

}  // namespace Tarvo::Framework::Audio

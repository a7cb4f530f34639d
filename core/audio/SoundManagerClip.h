// SoundManagerClip: plays a named sound of the scene's SoundManager, when
// enabled if PlayOnAwake is set, or when asked.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarvo::Framework::Audio {

class SoundManagerClip : public Engine::Component {
 public:
  bool PlayOnAwake = false;
  std::string SoundName;

  void Play();

 protected:
  void OnEnable() override;
};

}  // namespace Tarvo::Framework::Audio

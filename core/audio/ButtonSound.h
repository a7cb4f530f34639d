// ButtonSound: plays its named sound of the scene's SoundManager when its
// object's button is clicked or its toggle switched; the handlers go with it.
#pragma once

#include "core/audio/SoundManagerClip.h"
#include "engine/core/Event.h"

namespace Tarvo::Framework::Audio {

class ButtonSound : public SoundManagerClip {
 public:
  void PlayToggle(bool enable);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Event<>::Token _Click = 0;
  Engine::Event<bool>::Token _Toggle = 0;
};

}  // namespace Tarvo::Framework::Audio

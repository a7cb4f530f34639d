// SliderLinearValue: the slider on its own object gliding to a target value at
// Speed per second. It does nothing without the slider, or once that is
// destroyed; it does not read the game-paused flag.
#pragma once

#include "base/values/Smoothing.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Slider;
}

namespace Tarvo::Framework::UI {

class SliderLinearValue : public Engine::Component {
 public:
  float Speed = 1.0f;
  float Value() const { return _Value.Target(); }
  void SetValue(float value) { _Value.SetTarget(value); }
  void Reset(float value);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::UI::Slider> _Slider;
  LinearSmoothing _Value;
};

}  // namespace Tarvo::Framework::UI

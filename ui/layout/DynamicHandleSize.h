// DynamicHandleSize: sets its slider handle's size delta from the screen measures
// (see ScreenSizing.h) when the screen or a factor changes.
// A missing required component is a scene's configuration error: the creation
// hook logs it and the component does nothing while it stays missing.
#pragma once

#include "base/helpers/GameScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Slider;
}

namespace Tarvo::Framework::UI {

class DynamicHandleSize : public Engine::Component {
 public:
  float ScreenFactor = 0.2f;
  float ScreenWidthFactor = 1;
  float ScreenHeightFactor = 1;

 protected:
  void Awake() override;
  void Update() override;

 private:
  ScreenSizeChange _ScreenSizeChange;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0, _PreScreenFactor = 0;
  Engine::Ref<Engine::UI::Slider> _Slider;
};

}  // namespace Tarvo::Framework::UI

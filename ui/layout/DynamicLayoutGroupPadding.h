// DynamicLayoutGroupPadding: sets its layout group's padding to
// round-half-even(F * factor) for the screen factor F (MathHelper::GetScreenFactor,
// see ScreenSizing.h), through Filter; recomputed when enabled, when a factor
// changes and by UpdateAll. UpdateAll reaches every instance on an active object, disabled ones included.
// A missing required component is a scene's configuration error: the creation
// hook logs it and the component does nothing while it stays missing.
#pragma once

#include "base/helpers/RectOffsetF.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class LayoutGroup;
}

namespace Tarvo::Framework::UI {

class DynamicLayoutGroupPadding : public Engine::Component {
 public:
  float ScreenFactor = 0.2f;
  float ScreenWidthFactor = 1;
  float ScreenHeightFactor = 1;
  RectOffsetF Filter{1, 1, 1, 1};

  static void UpdateAll();

 protected:
  void Awake() override;
  void OnEnable() override { Refactor(); }
  void Update() override;

 private:
  void Refactor();
  Engine::Ref<Engine::UI::LayoutGroup> _Group;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0, _PreScreenFactor = 0;
};

}  // namespace Tarvo::Framework::UI

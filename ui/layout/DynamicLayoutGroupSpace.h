// DynamicLayoutGroupSpace: sets its layout group's spacing by the group's kind
// from the weighted screen measure (see ScreenSizing.h); recomputed when enabled,
// when a factor changes and by UpdateAll. UpdateAll reaches every instance on an active object, disabled ones included.
// A missing required component is a scene's configuration error: the creation
// hook logs it and the component does nothing while it stays missing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class LayoutGroup;
}

namespace Tarvo::Framework::UI {

class DynamicLayoutGroupSpace : public Engine::Component {
 public:
  float ScreenFactor = 0.2f;
  float ScreenWidthFactor = 1;
  float ScreenHeightFactor = 1;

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

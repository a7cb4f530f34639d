// DynamicPreferredSize: sets its layout element's preferred and minimum width and
// height from the weighted screen measure (see ScreenSizing.h); recomputed when
// enabled, when a factor changes and by UpdateAll. UpdateAll reaches every instance on an active object, disabled ones included.
// A missing required component is a scene's configuration error: the creation
// hook logs it and the component does nothing while it stays missing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class LayoutElement;
}

namespace Tarvo::Framework::UI {

class DynamicPreferredSize : public Engine::Component {
 public:
  float ScreenWidthFactor = 0;
  float ScreenHeightFactor = 0;

  static void UpdateAll();

 protected:
  void Awake() override;
  void OnEnable() override { Refactor(); }
  void Update() override;

 private:
  void Refactor();
  Engine::Ref<Engine::UI::LayoutElement> _LayoutElement;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0;
};

}  // namespace Tarvo::Framework::UI

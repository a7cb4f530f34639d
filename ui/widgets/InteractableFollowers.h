// Followers of a control's own interactable flag (not of an enclosing canvas
// group): each puts one of two values onto a target on its own object, applied at
// creation and again whenever the flag changes. Without the watched control
// nothing is applied (InteractiveColor then shows Deactive); without a target
// nothing changes.
//   ButtonCanvas      canvas group alpha   Enable 1 / Disable 0.4
//   ButtonColor       graphic colour       Enable white / Disable white at 0.4
//   ButtonMaterial    graphic material     Enable / Disable
//   InteractiveColor  graphic colour       Active white / Deactive white at 0.3
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Selectable;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class ButtonCanvas : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Button> Button;
  float Enable = 1;
  float Disable = 0.4f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply();
  Engine::Ref<Engine::UI::CanvasGroup> _Group;
  bool _InterActible = false;
};

class ButtonColor : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Button> Button;
  Engine::Color Enable{1, 1, 1, 1};
  Engine::Color Disable{1, 1, 1, 0.4f};

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply();
  Engine::Ref<Engine::UI::Graphic> _Graphic;
  bool _InterActible = false;
};

class ButtonMaterial : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Button> Button;
  Engine::UI::Material Enable;
  Engine::UI::Material Disable;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply();
  Engine::Ref<Engine::UI::Graphic> _Image;
  bool _InterActible = false;
};

class InteractiveColor : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Selectable> Link;
  Engine::Color Active{1, 1, 1, 1};
  Engine::Color Deactive{1, 1, 1, 0.3f};

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply();
  bool _Interactable = false;
  Engine::Ref<Engine::UI::Graphic> _Graphic;
};

}  // namespace Tarvo::Framework::UI

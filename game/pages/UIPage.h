// The bases of the game's pages and dialogs: UIPage (an in/out page) and
// UIDialog (an in/out dialog) each switch two optional scene objects, InAnim
// while coming in and OutAnim while going out, never both at once; both are
// hidden when the page is enabled. An unset object is skipped. Hiding and then
// showing an object restarts it, which is how pages replay their animation.
//
// AskDialog: the game's yes/no question. Its users show or hide its price line
// (Price) and its third button (SaveAndQuit, answering Abort) before they open
// it, and fill its texts through the dialog's elements.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/pages/InOutPage.h"

// Switches an optional scene object; an unset one is skipped.
inline void SetObjectActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
  if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

template <class Base>
class InOutAnimated : public Base {
 public:
  // Set in the editor.
  Engine::Ref<Engine::SceneObject> InAnim;
  Engine::Ref<Engine::SceneObject> OutAnim;

 protected:
  void OnEnable() override {
    Base::OnEnable();
    SetObjectActive(InAnim, false);
    SetObjectActive(OutAnim, false);
  }
  void OnIn() override {
    Base::OnIn();
    SetObjectActive(InAnim, true);
    SetObjectActive(OutAnim, false);
  }
  void OnOut() override {
    Base::OnOut();
    SetObjectActive(OutAnim, true);
    SetObjectActive(InAnim, false);
  }
};

class UIPage : public InOutAnimated<Tarvo::Framework::UI::InOutPage> {};

class UIDialog : public InOutAnimated<Tarvo::Framework::UI::InOutDialog> {};

class AskDialog : public UIDialog {
 public:
  // Set in the editor.
  Engine::Ref<Engine::SceneObject> Price;
  Engine::Ref<Engine::SceneObject> SaveAndQuit;
};

// InOutAnimated: what the game's pages and dialogs add to an in/out page or
// dialog: two optional scene objects, InAnim switched on while coming in and
// OutAnim while going out, never both at once; both are hidden when the page is
// enabled. An unset object is skipped. Hiding and then showing an object
// restarts it, which is how pages replay their animation.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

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

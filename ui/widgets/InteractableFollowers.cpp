/*
 * Polls a watched control in Update and rewrites an alpha, colour or material only when its
 * interactable flag differs from the cached copy. Awake finds the target on the component's own
 * object and applies once, so the look is right before the first change. In the three Button
 * classes Apply itself reads and caches the flag, while InteractiveColor caches it first and then
 * calls Apply.
 */
#include "ui/widgets/InteractableFollowers.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Tarvo::Framework::UI {

void ButtonCanvas::Awake() {
  // The group has to be looked up before Apply, which writes through _Group.
  _Group = Engine::Ref<Engine::UI::CanvasGroup>(GetComponent<Engine::UI::CanvasGroup>());
  Apply();
}

void ButtonCanvas::Apply() {
  Engine::UI::Button* b = Button.Get();
  if (b == nullptr) return;
  // Cached even when there is no canvas group, so that a missing target does not make Update call
  // Apply again every frame.
  _InterActible = b->interactable();
  if (Engine::UI::CanvasGroup* g = _Group.Get()) g->SetAlpha(_InterActible ? Enable : Disable);
}

void ButtonCanvas::Update() {
  if (Engine::UI::Button* b = Button.Get(); b != nullptr && b->interactable() != _InterActible) Apply();
}

void ButtonColor::Awake() {
  _Graphic = Engine::Ref<Engine::UI::Graphic>(GetComponent<Engine::UI::Graphic>());
  Apply();
}

void ButtonColor::Apply() {
  Engine::UI::Button* b = Button.Get();
  if (b == nullptr) return;
  _InterActible = b->interactable();
  if (Engine::UI::Graphic* g = _Graphic.Get()) g->SetColor(_InterActible ? Enable : Disable);
}

void ButtonColor::Update() {
  if (Engine::UI::Button* b = Button.Get(); b != nullptr && b->interactable() != _InterActible) Apply();
}

void ButtonMaterial::Awake() {
  _Image = Engine::Ref<Engine::UI::Graphic>(GetComponent<Engine::UI::Graphic>());
  Apply();
}

void ButtonMaterial::Apply() {
  Engine::UI::Button* b = Button.Get();
  if (b == nullptr) return;
  _InterActible = b->interactable();
  if (Engine::UI::Graphic* g = _Image.Get()) g->material() = _InterActible ? Enable : Disable;
}

void ButtonMaterial::Update() {
  if (Engine::UI::Button* b = Button.Get(); b != nullptr && b->interactable() != _InterActible) Apply();
}

void InteractiveColor::Awake() {
  if (Engine::UI::Selectable* l = Link.Get()) _Interactable = l->interactable();
  _Graphic = Engine::Ref<Engine::UI::Graphic>(GetComponent<Engine::UI::Graphic>());
  Apply();
}

void InteractiveColor::Apply() {
  if (Engine::UI::Graphic* g = _Graphic.Get()) g->SetColor(_Interactable ? Active : Deactive);
}

void InteractiveColor::Update() {
  Engine::UI::Selectable* l = Link.Get();
  // Once the link yields null the last colour stays, as this returns before Apply.
  if (l == nullptr || l->interactable() == _Interactable) return;
  _Interactable = l->interactable();
  Apply();
}

}  // namespace Tarvo::Framework::UI

/*
 * Carries out the state changes of a page as its manager shows and hides it. BasePage raises
 * OnShow and OnHide after its own changes, so handlers see the new state. Going back is left to
 * the manager, which is told which page asked.
 */
#include "ui/pages/BasePage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/pages/MenuManager.h"

namespace Tarvo::Framework::UI {

void BasePage::SetMenu(MenuManager* menu) { _Menu = menu; }

void BasePage::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Group = GetComponent<Engine::UI::CanvasGroup>();
  _RectTransform = Engine::UI::RectTransform::Of(gameObject());
  // A menu given through SetMenu beforehand wins. Otherwise the nearest ancestor with a
  // MenuManager is taken, starting at the parent.
  if (_Menu == nullptr) {
    for (Engine::SceneObject* o = gameObject().Parent(); o != nullptr; o = o->Parent()) {
      if (auto* menu = o->GetComponent<MenuManager>()) {
        _Menu = menu;
        break;
      }
    }
  }
}

void BasePage::Show(bool wasInStack) {
  _IsVisible = true;
  gameObject().SetActive(true);
  if (_Group) _Group->SetInteractable(true);
  if (_RectTransform) {
    _RectTransform->SetLocalPosition({0, 0, 0});
    _RectTransform->SetAnchorMin({0, 0});
    _RectTransform->SetAnchorMax({1, 1});
    _RectTransform->SetPivot({0.5f, 0.5f});
  }
  _LastShowTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
  OnShow.Raise(this, wasInStack);
}

void BasePage::Hide(bool pushToStack, bool byDialog) {
  if (_Group) _Group->SetInteractable(false);
  _IsVisible = false;
  // A stacked page stays active, so it can still be drawn beneath whatever covers it.
  if (!pushToStack) gameObject().SetActive(false);
  OnHide.Raise(this, pushToStack, byDialog);
}

void BasePage::Back() {
  if (_Menu) _Menu->Back(this);
}

void MenuPage::Hide(bool pushToStack, bool byDialog) {
  BasePage::Hide(pushToStack, byDialog);
  // Comes after the base call, so OnHide handlers run while the object is still active. Hide(true,
  // false) switches a VisibleOnTop page off; Hide(true, true), under a dialog, leaves it on.
  if (pushToStack && VisibleOnTop && !byDialog) gameObject().SetActive(false);
}

bool MenuPage::IsInStack() const { return Menu() != nullptr && Menu()->IsInStack(this); }

}  // namespace Tarvo::Framework::UI

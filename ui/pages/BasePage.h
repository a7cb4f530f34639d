// BasePage and MenuPage: the screens that a MenuManager stacks. A page is shown and
// hidden only by its manager (through Show/Hide below); callers ask the manager.
// Menu, Group and RectTransform are non-owning lookups made at creation (empty when
// the object has none: a page without a canvas group just skips interactability).
//   Show(wasInStack)          visible, on, interactable, re-anchored full screen, OnShow
//   Hide(pushToStack,byDialog) not interactable, invisible, off unless it stays stacked, OnHide
// A MenuPage that is VisibleOnTop is also switched off when a page (not a dialog)
// covers it; a page that is not Hideable leaves the stack when a page covers it.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class MenuManager;

class BasePage : public DynamicBehaviour {
 public:
  // Busy pages (in or out phase) make the manager wait.
  virtual bool IsBusy() const { return false; }
  virtual void Show(bool wasInStack);
  virtual void Hide(bool pushToStack, bool byDialog);
  // True: the page handled the back or menu key itself.
  virtual bool ProcessMenuButton() { return false; }
  // False refuses a back request, and keeps the page when a page comes over it.
  virtual bool AllowBack() { return true; }
  // False refuses the show of howerPage over this page.
  virtual bool AllowHideBy(BasePage* howerPage) { return true; }

  // Menu.Back(this): goes back only if this page is on top when its turn comes.
  void Back();

  MenuManager* Menu() const { return _Menu.Get(); }
  void SetMenu(MenuManager* menu);
  Engine::UI::RectTransform* RectTransform() const { return _RectTransform.Get(); }
  Engine::UI::CanvasGroup* Group() const { return _Group.Get(); }
  bool IsVisible() const { return _IsVisible; }
  float LastShowTime() const { return _LastShowTime; }

  Engine::Event<BasePage*, bool> OnShow;
  Engine::Event<BasePage*, bool, bool> OnHide;

 protected:
  void GetReferences() override;
  void SetVisible() { _IsVisible = true; }

 private:
  Engine::Ref<MenuManager> _Menu;
  Engine::Ref<Engine::UI::RectTransform> _RectTransform;
  Engine::Ref<Engine::UI::CanvasGroup> _Group;
  bool _IsVisible = false;
  float _LastShowTime = 0.0f;
};

class MenuPage : public BasePage {
 public:
  void Hide(bool pushToStack, bool byDialog) override;
  bool IsInStack() const;

  // Drawn only while on top (switched off when a page covers it).
  bool VisibleOnTop = false;
  // May stay in the stack under a page shown over it.
  bool Hideable = true;
};

}  // namespace Tarvo::Framework::UI

// MenuManager: the page and dialog stack. Callers ask for Show(page), Back(requester)
// or Back(); requests queue and are carried out strictly one at a time, each in a
// routine that may span frames (pages play in/out phases) while an invisible
// full-screen blocker stops input to the pages. Pages form one stack, dialogs a
// second one above it (drawing order at Root: "Pages", DialogBlockScreen, "Dialogs").
// The manager does not own pages (they are scene objects below it); stacks hold weak
// handles, so a destroyed page simply drops out. Refusals are silent; showing a
// page under a dialog or a dialog already stacked logs an error and changes nothing.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Framework::UI {

class BasePage;
class BlockScreen;
class Dialog;
class MenuPage;

class MenuManager : public DynamicBehaviour {
 public:
  struct MenuAction {
    Engine::Ref<BasePage> Page;
    bool Show = false;  // false: a back request with Page as requester (may be empty)
  };

  void Show(BasePage* page);
  void Back(BasePage* requester);
  // Back from whatever is on top now (top dialog, else top page).
  void Back();

  MenuPage* TopPage() const;
  Dialog* TopDialog() const;
  int PageStackCount() const;
  int DialogStackCount() const;
  Engine::UI::RectTransform* PagesRoot() const { return _Pages.Get(); }
  Engine::UI::RectTransform* DialogsRoot() const { return _Dialogs.Get(); }
  bool IsInStack(const MenuPage* page) const;
  bool IsInStack(const Dialog* page) const;
  bool IsBusy() const { return _IsBusy; }

  void IsolateTopPage();
  void RestorePageStates();

  void EnableTransparentBlockScreen();
  void DisableTransparentBlockScreen();
  void EnableTransparentBlockScreen(float duration);
  Engine::SceneObject* TransparentBlockScreen();

  // Names from the top of the stack to the bottom, each followed by "/".
  static std::string GetStackString(const std::vector<Engine::Ref<MenuPage>>& stack);
  static std::string GetStackString(const std::vector<Engine::Ref<Dialog>>& stack);

  Engine::Event<Engine::Object*, const Engine::EventArgs&> Exit;

  // Set in the scene; a destroyed one counts as missing.
  Engine::Ref<Engine::UI::RectTransform> Root;
  Engine::Ref<BlockScreen> DialogBlockScreen;
  float Delay = 0.0f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  virtual void OnExit();

  bool NeverEmpty() const { return _NeverEmpty; }
  void SetNeverEmpty(bool v) { _NeverEmpty = v; }
  // The pump: takes the next request when idle.
  void DoAction();

 private:
  Engine::Routine RunAction();
  Engine::Routine ShowPageRoutine();
  Engine::Routine ShowDialogRoutine();
  Engine::Routine BackRoutine();
  Engine::Routine TransparentFor(float duration);
  Engine::UI::RectTransform* GetRoot();
  Engine::UI::RectTransform* CreateChild(const std::string& name);
  void Prune() const;
  bool NextIsShowOf(bool dialog) const;

  mutable std::vector<Engine::Ref<MenuPage>> _PageStack;
  mutable std::vector<Engine::Ref<Dialog>> _DialogStack;
  Engine::Ref<Engine::UI::RectTransform> _Pages;
  Engine::Ref<Engine::UI::RectTransform> _Dialogs;
  std::deque<MenuAction> _Actions;
  MenuAction _Current;
  bool _IsBusy = false;
  bool _DelayEnable = false;
  bool _DisableHide = false;
  bool _NeverEmpty = false;
  std::vector<bool> _States;
  Engine::Ref<Engine::SceneObject> _TransparentBlockScreen;
};

}  // namespace Tarvo::Framework::UI

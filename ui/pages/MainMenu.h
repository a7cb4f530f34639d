// MainMenu: a page stack with behaviour of its own. It keeps the screen under the
// full-screen fader while the start page is prepared, shows it and fades in; the
// back key (Escape, or the menu key) goes back through pages and dialogs, and
// backing out of the start page quits after a second press within 2 s
// (DoubleEscape). Quitting fades out first; it waits in real time, so it also
// ends at time scale 0.
#pragma once

#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/pages/MenuManager.h"

namespace Engine {
class SceneObject;
}

namespace Tarvo::Framework::UI {

class MainMenu : public MenuManager {
 public:
  // Set in the scene; a destroyed one counts as missing.
  Engine::Ref<MenuPage> StartPage;
  std::vector<Engine::Ref<Engine::SceneObject>> LayoutBuildPages;

  virtual void QuitGame();
  bool DoubleEscape() const { return _DoubleEscape; }
  void SetDoubleEscape(bool v) { _DoubleEscape = v; }
  bool IsQuitting() const { return _QuitTW.IsEnabled(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnExit() override;
  virtual void OnStartPage() {}
  virtual void FinishStartup() {}
  virtual void ShowExitSign() {}
  virtual bool UserPressedMenuButton();

 private:
  Engine::Routine StartupRoutine();
  TimeWatch _QuitTW;
  TimeWatch _EscapeTW;
  bool _DoubleEscape = true;
};

}  // namespace Tarvo::Framework::UI

/*
 * Brings the menu up behind a full fader and handles the menu key and quitting. Start prepares the
 * pages and runs StartupRoutine, which builds layouts, shows the start page and then fades the
 * screen in. Update turns the menu key into a back step or, on the start page, into OnExit, which
 * leads to QuitGame. A quit is delayed by _QuitTW, which Update checks.
 */
#include "ui/pages/MainMenu.h"

#include "core/animation/FadeScreen.h"
#include "core/loading/SceneLoadManager.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/MenuSupport.h"
#include "ui/tutorial/Tutorial.h"

namespace Tarvo::Framework::UI {

namespace {

// As a raycast target the fader catches pointer input meant for the pages below it.
void SetFaderRaycast(FadeScreen* fader, bool on) {
  if (fader == nullptr) return;
  if (Engine::UI::Graphic* graphic = fader->UIElement.Get()) graphic->SetRaycastTarget(on);
}

}  // namespace

void MainMenu::Awake() {
  MenuManager::Awake();
  if (FadeScreen* fader = FadeScreen::Instance()) fader->FullyVisible();
}

void MainMenu::Start() {
  MenuManager::Start();
  // OnExit takes its quit branch only while this is set.
  SetNeverEmpty(true);
  SwitchOffPages(gameObject(), StartPage.Get());
  if (FadeScreen* fader = FadeScreen::Instance()) fader->FullyVisible();
  for (const Engine::Ref<Engine::SceneObject>& o : LayoutBuildPages) {
    if (o) o->SetActive(true);
  }
  StartRoutine(StartupRoutine());
}

Engine::Routine MainMenu::StartupRoutine() {
  if (FadeScreen* fader = FadeScreen::Instance(); fader != nullptr && fader->UIElement) SetFaderRaycast(fader, true);
  // With or without a fader, the layout pages stay on for one whole frame so that
  // their layout is built before they are needed.
  Engine::EndOfFrame frameEnd;
  co_await frameEnd;
  for (const Engine::Ref<Engine::SceneObject>& o : LayoutBuildPages) {
    if (o) o->SetActive(false);
  }
  // The start page is shown half a second after the layout pages go off, and the fade begins 0.2
  // seconds after that, so the fader covers both steps.
  Engine::WaitForSeconds settle(0.5f);
  co_await settle;
  if (MenuPage* start = StartPage.Get()) {
    Show(start);
    OnStartPage();
  }
  Engine::WaitForSeconds shown(0.2f);
  co_await shown;
  FinishStartup();
  if (FadeScreen* fader = FadeScreen::Instance()) {
    fader->FadeToZero(false);
    Engine::WaitForSeconds fade(fader->FadeInTime);
    co_await fade;
  }
  // The instance is fetched again after the wait, since the fader may be gone by then.
  SetFaderRaycast(FadeScreen::Instance(), false);
}

bool MainMenu::UserPressedMenuButton() { return MenuKeyDown(); }

void MainMenu::Update() {
  if (_QuitTW.IsEnabledAndOver()) {
    _QuitTW.End();
    Engine::Application::Quit();
  }
  if (!Tutorial::IsShowing && UserPressedMenuButton() && PageStackCount() > 0) {
    // With something to go back to, the top page may use the key itself; otherwise it means back.
    // A single page other than StartPage ignores the key.
    if (PageStackCount() > 1 || DialogStackCount() > 0) {
      if (!TopProcessesMenuButton(*this)) Back(nullptr);
    } else if (StartPage != nullptr && TopPage() == StartPage.Get()) {
      OnExit();
    }
  }
  MenuManager::Update();
}

void MainMenu::OnExit() {
  if (NeverEmpty()) {
    // The first press opens a 2 second window and shows the sign. A second press after 1.5 seconds
    // quits; one after 3 seconds opens a new window.
    if (_DoubleEscape && !_EscapeTW.IsEnabledButNotOver()) {
      _EscapeTW.Begin(2.0f);
      ShowExitSign();
      return;
    }
    _EscapeTW.End();
    QuitGame();
  }
  MenuManager::OnExit();
}

void MainMenu::QuitGame() {
  // A quit is already pending; starting again would restart its clock.
  if (_QuitTW.IsEnabled()) return;
  FadeScreen* fader = FadeScreen::Instance();
  if (SceneLoadManager* loader = SceneLoadManager::Instance()) {
    // The scene load manager fades out and quits on its own; this is the fallback.
    loader->Quit();
    // With FadeOutTime 1 and ExtraDelay 0.5 this waits 2 seconds, and without a fader also 0.5 +
    // 1.5 = 2.
    _QuitTW.Begin(fader ? fader->FadeOutTime + loader->ExtraDelay + 0.5f : loader->ExtraDelay + 1.5f);
    return;
  }
  // Real time: a quit asked for at time scale 0 must still end.
  if (fader == nullptr) {
    _QuitTW.Begin(0.5f, true);
    return;
  }
  _QuitTW.Begin(fader->FadeOutTime + 0.5f, true);
  fader->FadeToOne(false);
  // Blocks pointer input to the pages while the screen fades out.
  SetFaderRaycast(fader, true);
}

}  // namespace Tarvo::Framework::UI

/*
 * Drives the main menu and the pause menu from engine callbacks. The main menu's Start launches a
 * routine that builds layouts, shows the start page and fades in, while its Update polls the back
 * key and a quit timer: QuitGame arms that timer and a later Update ends the application. The
 * pause menu has two states, held in _IsVisible: PauseGame enters the paused one and OnExit leaves
 * it, with the saved time scale and the list of paused sources carried between them.
 */
#include "ui/pages/Menus.h"

#include "core/animation/FadeScreen.h"
#include "core/Global.h"
#include "core/loading/SceneLoadManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/Dialog.h"
#include "ui/tutorial/Tutorial.h"

namespace Tarvo::Framework::UI {

namespace {

bool MenuKeyDown() { return Engine::Input::GetKeyDown(Engine::KeyCode::Escape) || Engine::Input::GetKeyDown(Engine::KeyCode::Menu); }

// Does nothing when the fader or its graphic is missing. With the raycast target on, the fader's
// graphic catches pointer input meant for the controls behind it.
void SetFaderRaycast(FadeScreen* fader, bool on) {
  if (fader == nullptr) return;
  if (Engine::UI::Graphic* graphic = fader->UIElement.Get()) graphic->SetRaycastTarget(on);
}

// Switches off the direct children of `owner` that carry a MenuPage (other than
// `except`) and are on.
void SwitchOffPages(Engine::SceneObject& owner, const MenuPage* except) {
  for (int i = 0; i < owner.ChildCount(); ++i) {
    Engine::SceneObject* child = owner.GetChild(i);
    if (child == nullptr || !child->ActiveSelf()) continue;
    auto* page = child->GetComponent<MenuPage>();
    // With a null `except` the second test holds for any page found, so no page child stays on.
    if (page != nullptr && page != except) child->SetActive(false);
  }
}

// The top dialog, else the top page, answers the key itself?
bool TopProcessesMenuButton(const MenuManager& menu) {
  // An open dialog decides alone: if it answers false, the page below is not asked.
  if (Dialog* dialog = menu.TopDialog()) return dialog->ProcessMenuButton();
  if (MenuPage* page = menu.TopPage()) return page->ProcessMenuButton();
  return false;
}

}  // namespace

// ---- main menu --------------------------------------------------------------------------

void MainMenu::Awake() {
  MenuManager::Awake();
  if (FadeScreen* fader = FadeScreen::Instance()) fader->FullyVisible();
}

void MainMenu::Start() {
  MenuManager::Start();
  // OnExit reads this flag to take the quitting path before it calls the base class.
  SetNeverEmpty(true);
  SwitchOffPages(gameObject(), StartPage.Get());
  if (FadeScreen* fader = FadeScreen::Instance()) fader->FullyVisible();
  // Must come after SwitchOffPages, which would switch off again a layout page that is a direct
  // child of the menu.
  for (const Engine::Ref<Engine::SceneObject>& o : LayoutBuildPages) {
    if (o) o->SetActive(true);
  }
  StartRoutine(StartupRoutine());
}

// Each co_await hands control back to the engine, so objects may be destroyed between the steps.
// That is why the fader and the start page are looked up again after a wait instead of being kept
// across it.
Engine::Routine MainMenu::StartupRoutine() {
  if (FadeScreen* fader = FadeScreen::Instance(); fader != nullptr && fader->UIElement) SetFaderRaycast(fader, true);
  // With or without a fader, the layout pages stay on for one whole frame so that
  // their layout is built before they are needed.
  Engine::EndOfFrame frameEnd;
  co_await frameEnd;
  for (const Engine::Ref<Engine::SceneObject>& o : LayoutBuildPages) {
    if (o) o->SetActive(false);
  }
  Engine::WaitForSeconds settle(0.5f);
  co_await settle;
  if (MenuPage* start = StartPage.Get()) {
    Show(start);
    OnStartPage();
  }
  Engine::WaitForSeconds shown(0.2f);
  co_await shown;
  // Runs without a start page too, as does the fade below, so the screen does not stay covered.
  FinishStartup();
  if (FadeScreen* fader = FadeScreen::Instance()) {
    fader->FadeToZero(false);
    Engine::WaitForSeconds fade(fader->FadeInTime);
    co_await fade;
  }
  // Released only after the wait for the fade, so that clicks do not reach the page while it is
  // still partly covered.
  SetFaderRaycast(FadeScreen::Instance(), false);
}

bool MainMenu::UserPressedMenuButton() { return MenuKeyDown(); }

void MainMenu::Update() {
  if (_QuitTW.IsEnabledAndOver()) {
    // Ended before Quit so that this branch is not taken again if the application runs on for some
    // frames.
    _QuitTW.End();
    Engine::Application::Quit();
  }
  // With two pages, or one page and a dialog, the key goes back one step unless the top one
  // answers it. With the start page alone it leads to OnExit; a different single page ignores it.
  if (!Tutorial::IsShowing && UserPressedMenuButton() && PageStackCount() > 0) {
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
    // The first press finds no running timer, so it starts 2 s and shows the sign. A second press
    // after 1.5 s finds it still running and quits; one after 3 s starts the count again.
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
  // A repeated request would restart the timer and push the end back.
  if (_QuitTW.IsEnabled()) return;
  FadeScreen* fader = FadeScreen::Instance();
  if (SceneLoadManager* loader = SceneLoadManager::Instance()) {
    // The scene load manager fades out and quits on its own; this is the fallback.
    loader->Quit();
    // With a FadeOutTime of 1 and an ExtraDelay of 0.5 this gives 2 s.
    _QuitTW.Begin(fader ? fader->FadeOutTime + loader->ExtraDelay + 0.5f : loader->ExtraDelay + 1.5f);
    return;
  }
  // Real time: a quit asked for at time scale 0 must still end.
  if (fader == nullptr) {
    _QuitTW.Begin(0.5f, true);
    return;
  }
  // The extra half second lets the fade finish before Update ends the application.
  _QuitTW.Begin(fader->FadeOutTime + 0.5f, true);
  fader->FadeToOne(false);
  SetFaderRaycast(fader, true);
}

// ---- pause menu -------------------------------------------------------------------------

Engine::Ref<PauseMenu> PauseMenu::_Instance;

void PauseMenu::Awake() {
  if (_Instance) {
    _Duplicate = true;
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  MenuManager::Awake();
}

void PauseMenu::OnDestroy() {
  MenuManager::OnDestroy();
  // A duplicate must not empty the slot that the first menu holds.
  if (!_Duplicate && _Instance.Get() == this) _Instance.Reset();
}

void PauseMenu::Start() {
  MenuManager::Start();
  SwitchOffPages(gameObject(), nullptr);
}

bool PauseMenu::UserPressedMenuButton() {
  // Tested only while closed, so a menu already open can still be backed out of during a cutscene.
  if (!_IsVisible && !PauseOnCutscene && Global::CutSceneEnable) return false;
  return MenuKeyDown();
}

void PauseMenu::Update() {
  if (UserPressedMenuButton()) {
    if (_IsVisible) {
      if ((PageStackCount() > 0 || DialogStackCount() > 0) && !TopProcessesMenuButton(*this)) Back(nullptr);
    } else {
      PauseGame();
    }
  }
  MenuManager::Update();
}

void PauseMenu::PauseGame() {
  if (_IsVisible) return;
  _IsVisible = true;
  // Has to be read before the time scale is set to 0, or the resume would restore 0.
  _SavedTimeScale = Engine::Time::timeScale();
  if (PauseTime) Engine::Time::SetTimeScale(0);
  Global::IsGamePaused = true;
  if (PauseAudioListener) Engine::AudioListener::SetPause(true);
  if (PauseAudioSources) PauseSources();
  if (MenuPage* start = StartPage.Get()) Show(start);
}

void PauseMenu::OnExit() {
  MenuManager::OnExit();
  // Without a pause there is no saved state to restore, and the time scale and audio stay
  // untouched.
  if (!_IsVisible) return;
  if (PauseTime) Engine::Time::SetTimeScale(_SavedTimeScale);
  Global::IsGamePaused = false;
  if (PauseAudioListener) Engine::AudioListener::SetPause(false);
  if (PauseAudioSources) ResumeSources();
  _IsVisible = false;
}

// Pausing and resuming are kept apart: a pause that found nothing playing must not
// turn the resume into a pause of what started meanwhile.
void PauseMenu::PauseSources() {
  _PausedAudioSources.clear();
  for (Engine::AudioSource* source : Engine::FindObjectsOfType<Engine::AudioSource>()) {
    if (source->isActiveAndEnabled() && source->isPlaying()) {
      source->Pause();
      _PausedAudioSources.emplace_back(source);
    }
  }
}

void PauseMenu::ResumeSources() {
  for (const auto& ref : _PausedAudioSources) {
    if (Engine::AudioSource* source = ref.Get()) source->UnPause();
  }
  _PausedAudioSources.clear();
}

void PauseMenu::OnApplicationPause(bool paused) {
  if (enabled() && PauseOnApplicationPause && paused && !_IsVisible) PauseGame();
}

void PauseMenu::OnApplicationFocus(bool focused) {
  if (!enabled()) return;
  if (focused && _IsVisible) {
    if (PauseTime) Engine::Time::SetTimeScale(0);
    Global::IsGamePaused = true;
    if (PauseAudioListener) Engine::AudioListener::SetPause(true);
  } else if (!focused && !_IsVisible && PauseOnApplicationLostFocus) {
    PauseGame();
  }
}

}  // namespace Tarvo::Framework::UI

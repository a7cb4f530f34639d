// MainMenu and PauseMenu: page stacks with behaviour of their own.
// MainMenu keeps the screen under the full-screen fader while the start page is
// prepared, shows it and fades in; the back key (Escape, or the menu key) goes back
// through pages and dialogs, and backing out of the start page quits after a second
// press within 2 s (DoubleEscape). Quitting fades out first; it waits in real time,
// so it also ends at time scale 0.
// PauseMenu pauses the game (time scale, audio, the game-paused flag) while its pages
// are open and resumes exactly what it paused when the last page is backed out of.
#pragma once

#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/pages/MenuManager.h"

namespace Engine {
class AudioSource;
class SceneObject;
}  // namespace Engine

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

class PauseMenu : public MenuManager {
 public:
  static PauseMenu* Instance() { return _Instance.Get(); }

  Engine::Ref<MenuPage> StartPage;  // a destroyed one counts as missing
  bool PauseAudioListener = true;
  bool PauseAudioSources = true;
  bool PauseTime = false;
  bool PauseOnApplicationPause = true;
  bool PauseOnApplicationLostFocus = false;
  bool PauseOnCutscene = false;

  bool IsVisible() const { return _IsVisible; }
  void PauseGame();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void OnExit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  virtual bool UserPressedMenuButton();

 private:
  void PauseSources();
  void ResumeSources();

  static Engine::Ref<PauseMenu> _Instance;
  bool _Duplicate = false;
  float _SavedTimeScale = 1.0f;
  bool _IsVisible = false;
  std::vector<Engine::Ref<Engine::AudioSource>> _PausedAudioSources;
};

}  // namespace Tarvo::Framework::UI

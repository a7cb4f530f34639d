// PauseMenu: a game menu that pauses the game while it is shown: the game's pause
// flag, optionally the time scale (PauseTime) and all audio (PauseAudioListener),
// with a cursor object shown only with it. Escape shows it and steps it back frame
// by frame (never while a dialog is open); a running cut scene steps a shown menu
// back every frame until it closes. The application's pause (and, when asked, a
// lost focus) shows it; a regained focus applies the pause again. Destroyed while
// shown (a scene change), it gives back what it took, so the next scene runs.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "gui/GameMenu.h"

namespace Engine {
class SceneObject;
}

namespace Tarvo::Framework::GUI {

class PauseMenu : public GameMenu {
 public:
  Engine::Ref<Engine::SceneObject> Cursor;
  bool PauseAudioListener = true;
  bool PauseTime = false;
  bool PauseOnApplicationPause = true;
  bool PauseOnApplicationLostFocus = false;

  void Show() override;
  void Hide() override;
  void PauseGame() { Show(); }
  void UnPauseGame() { Hide(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  // True in the frame Escape went down.
  virtual bool UserPressedMenuButton();

 private:
  void ApplyPause();
  void StepBack();
  void Menu_Exit(GUI::Menu*, const Engine::EventArgs&) { Hide(); }

  float _TimeScale = 1.0f;
};

}  // namespace Tarvo::Framework::GUI

#include "gui/PauseMenu.h"

#include "core/Global.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Tarvo::Framework::GUI {

void PauseMenu::ApplyPause() {
  if (PauseTime) Engine::Time::SetTimeScale(0);
  Global::IsGamePaused = true;
  if (PauseAudioListener) Engine::AudioListener::SetPause(true);
}

void PauseMenu::Show() {
  if (IsVisible()) return;
  _TimeScale = Engine::Time::timeScale();
  ApplyPause();
  if (Engine::SceneObject* c = Cursor.Get()) c->SetActive(true);
  GameMenu::Show();
}

void PauseMenu::Hide() {
  if (!IsVisible()) return;
  if (PauseTime) Engine::Time::SetTimeScale(_TimeScale);
  Global::IsGamePaused = false;
  if (PauseAudioListener) Engine::AudioListener::SetPause(false);
  if (Engine::SceneObject* c = Cursor.Get()) c->SetActive(false);
  GameMenu::Hide();
}

void PauseMenu::Start() {
  GameMenu::Start();
  if (GUI::Menu* m = Menu()) m->Exit.Add(this, &PauseMenu::Menu_Exit);
  if (Engine::SceneObject* c = Cursor.Get()) c->SetActive(false);
}

void PauseMenu::OnDestroy() {
  Hide();
  if (GUI::Menu* m = Menu()) m->Exit.Remove(this, &PauseMenu::Menu_Exit);
  GameMenu::OnDestroy();
}

bool PauseMenu::UserPressedMenuButton() { return Engine::Input::GetKeyDown(Engine::KeyCode::Escape); }

void PauseMenu::StepBack() {
  GUI::Menu* m = Menu();
  if (m != nullptr && m->TopDialog() == nullptr) m->Back();
}

void PauseMenu::Update() {
  if (!Global::CutSceneEnable) {
    if (UserPressedMenuButton()) {
      if (!IsVisible()) {
        Show();
      } else {
        StepBack();
      }
    }
  } else if (IsVisible()) {
    StepBack();
  }
  GameMenu::Update();
}

void PauseMenu::OnApplicationPause(bool paused) {
  if (!enabled()) return;
  if (paused && PauseOnApplicationPause && !IsVisible()) Show();
}

void PauseMenu::OnApplicationFocus(bool focused) {
  if (!enabled()) return;
  if (!focused) {
    if (PauseOnApplicationLostFocus && !IsVisible()) Show();
    return;
  }
  // The platform may have changed them meanwhile.
  if (IsVisible()) ApplyPause();
}

}  // namespace Tarvo::Framework::GUI

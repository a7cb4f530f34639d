/*
 * Freezes the game around a page stack and sets it going again. PauseGame saves the time scale,
 * applies the pause settings and shows the start page; OnExit undoes them. The back key, an
 * application pause or a loss of focus can start a pause, and _IsVisible keeps a second one from
 * overwriting the saved state.
 */
#include "ui/pages/PauseMenu.h"

#include "core/Global.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/MenuSupport.h"

namespace Tarvo::Framework::UI {

Engine::Ref<PauseMenu> PauseMenu::_Instance;

void PauseMenu::Awake() {
  if (_Instance) {
    // Tells OnDestroy that this object never took the instance slot.
    _Duplicate = true;
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  MenuManager::Awake();
}

void PauseMenu::OnDestroy() {
  MenuManager::OnDestroy();
  if (!_Duplicate && _Instance.Get() == this) _Instance.Reset();
}

void PauseMenu::Start() {
  MenuManager::Start();
  SwitchOffPages(gameObject(), nullptr);
}

bool PauseMenu::UserPressedMenuButton() {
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
  // A game running at 0.5 gets 0.5 back on exit, not 1.
  _SavedTimeScale = Engine::Time::timeScale();
  if (PauseTime) Engine::Time::SetTimeScale(0);
  Global::IsGamePaused = true;
  if (PauseAudioListener) Engine::AudioListener::SetPause(true);
  if (PauseAudioSources) PauseSources();
  if (MenuPage* start = StartPage.Get()) Show(start);
}

void PauseMenu::OnExit() {
  MenuManager::OnExit();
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
    // Sources that are silent now are left out of the list, so the resume does not touch them.
    if (source->isActiveAndEnabled() && source->isPlaying()) {
      source->Pause();
      _PausedAudioSources.emplace_back(source);
    }
  }
}

void PauseMenu::ResumeSources() {
  for (const auto& ref : _PausedAudioSources) {
    // A source destroyed during the pause yields null and is skipped.
    if (Engine::AudioSource* source = ref.Get()) source->UnPause();
  }
  _PausedAudioSources.clear();
}

void PauseMenu::OnApplicationPause(bool paused) {
  if (enabled() && PauseOnApplicationPause && paused && !_IsVisible) PauseGame();
}

void PauseMenu::OnApplicationFocus(bool focused) {
  if (!enabled()) return;
  // Applies the pause settings again but leaves _SavedTimeScale alone: reading it here could store
  // the 0 set by the pause.
  if (focused && _IsVisible) {
    if (PauseTime) Engine::Time::SetTimeScale(0);
    Global::IsGamePaused = true;
    if (PauseAudioListener) Engine::AudioListener::SetPause(true);
  } else if (!focused && !_IsVisible && PauseOnApplicationLostFocus) {
    PauseGame();
  }
}

}  // namespace Tarvo::Framework::UI

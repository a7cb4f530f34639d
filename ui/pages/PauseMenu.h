// PauseMenu: a page stack that pauses the game (time scale, audio, the
// game-paused flag) while its pages are open and resumes exactly what it paused
// when the last page is backed out of.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "ui/pages/MenuManager.h"

namespace Engine {
class AudioSource;
}

namespace Tarvo::Framework::UI {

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

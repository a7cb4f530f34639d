// HeartDialog: the lives' dialog: time to the next heart, a heart for a watched
// ad (while not full), all hearts for gems (only at 0 hearts; too few gems close
// the dialog and open the low-gem prompt). Unset texts and buttons set in the
// editor are skipped.
#pragma once

#include "engine/core/Ref.h"
#include "game/pages/UIDialog.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Game::UI {
class TimerText;
}

class HeartWatch;

namespace Tarvo::Game::UI {
class TimerText;
}

class HeartDialog : public UIDialog {
 public:
  // Set in the editor.
  Engine::Ref<Tarvo::Game::UI::TimerText> Timer;
  Engine::Ref<Engine::UI::Button> MovieButton;
  Engine::Ref<Engine::UI::Button> RefillButton;
  Engine::Ref<Engine::UI::Text> RefillCountText;
  Engine::Ref<Engine::UI::Text> RefillPriceText;
  Engine::Ref<Engine::UI::Image> Fill;

  void Show(bool wasInStack) override;
  void UpdateUI();
  // Bound to MovieButton and RefillButton.
  void ShowMovie();
  void RefillAll();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnChanged(int count) { UpdateUI(); }
  Engine::Ref<HeartWatch> _Watch;
};

// StartPage: the page the game opens on. Each time it is shown it shows the
// banner, captions the start button for a first or a later round and checks the
// word queue; while the queue is built a waiting dialog covers the page, and on
// the first launch the help page follows 0.3 s after it closes.
// A round starts only with a heart to spend: without one the lives dialog opens
// and the level stays. The heart is spent when the game page is shown, after a
// queue rebuild that NextLevel set off has finished.
// DisableTemporary hides the content for 3 s (the main menu's scheduler), then
// replays the in-animation. Unset pages and dialogs are skipped.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/pages/UIPage.h"

namespace Engine::UI {
class Text;
}

class HeartDialog;
class RateDialog;
class StatisticsPage;

class StartPage : public UIPage {
 public:
  static constexpr float ContentHiddenSeconds = 3.0f;

  // Set in the editor.
  Engine::Ref<Tarvo::Framework::UI::MenuPage> Game;
  Engine::Ref<Tarvo::Framework::UI::MenuPage> Store;
  Engine::Ref<Tarvo::Framework::UI::BasePage> Help;
  Engine::Ref<StatisticsPage> Statistics;
  Engine::Ref<::HeartDialog> HeartDialog;
  Engine::Ref<Engine::UI::Text> StartText;
  Engine::Ref<Engine::SceneObject> Content;
  Engine::Ref<Tarvo::Framework::UI::Dialog> UpdateDatabaseDialog;
  Engine::Ref<RateDialog> Rate;

  void Show(bool wasInStack) override;

  // Bound to the page's buttons.
  void NewGame();
  void LoadGame();
  void ShowStore();
  void ShowHelp();
  void ShowStatistics();
  void ShowRate();

  void DisableTemporary();
  Engine::Routine WaitForUpdateDatabase(bool startGame);

 private:
  void ShowPage(Tarvo::Framework::UI::BasePage* page);
  // Spends a heart and shows the game page; the lives dialog instead when none is left.
  void StartRound();
  void ShowWaitingDialog(bool startGame);
};

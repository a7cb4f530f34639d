// GameMainMenu: the game's page stack. At creation it becomes Instance, hides
// the exit sign and starts the autosave. Right after the start page is shown, a
// readable saved round is resumed on the game page (no heart is spent) with the
// start page's content hidden for 3 s. The first back press on the start page
// replays the exit sign and saves, with a cloud copy at most once in 4 s; a
// second press within 2 s quits (MainMenu).
// ShowStore(true) is the low-gem prompt every screen opens when the player cannot
// pay: a question without price line or third button, whose Yes opens the store.
// Unset pages and dialogs are skipped.
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/pages/MainMenu.h"

class AskDialog;
class StorePage;
class TransactionDialog;

class GameMainMenu : public Tarvo::Framework::UI::MainMenu {
 public:
  static constexpr float CloudSaveInterval = 4.0f;

  // Set in the editor.
  Engine::Ref<Engine::SceneObject> ExitSign;
  Engine::Ref<StorePage> Store;
  Engine::Ref<Tarvo::Framework::UI::MenuPage> Game;
  Engine::Ref<TransactionDialog> Transaction;
  Engine::Ref<AskDialog> Ask;

  static GameMainMenu* Instance() { return _Instance.Get(); }
  static void SetInstance(GameMainMenu* menu) { _Instance = menu; }
  // ShowStore on the main menu when there is one.
  static void OpenStore(bool ask);

  void ShowStore(bool ask);

  static void ResetForTests() { _Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnStartPage() override;
  void ShowExitSign() override;

 private:
  inline static Engine::Ref<GameMainMenu> _Instance;
  Tarvo::Framework::TimeWatch _SaveCloudTW;
};

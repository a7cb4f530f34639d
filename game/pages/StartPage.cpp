/*
 * Leads from the start page into a round or to another page. Both NewGame and LoadGame end in
 * StartRound, the one place that spends a heart, but NewGame first advances the level and may have
 * to wait for the word queue. That wait is a coroutine shared with Show, and its startGame flag
 * decides whether a round or the first-launch help follows.
 */
#include "game/pages/StartPage.h"

#include "core/modules/Scheduler.h"
#include "engine/ui/Text.h"
#include "game/pages/RateDialog.h"
#include "game/pages/StatisticsPage.h"
#include "game/pages/Texts.h"
#include "game/player/HeartDialog.h"
#include "game/player/Hearts.h"
#include "game/startup/GameAds.h"
#include "game/words/GameDatabase.h"
#include "ui/pages/MenuManager.h"

using Tarvo::Framework::GUI::DialogResult;

namespace {

bool IsCreatingDatabase() {
  const GameDatabase* db = GameDatabase::Instance();
  return db != nullptr && db->IsCreatingDatabase();
}

int GameLevel() {
  GameDatabase* db = GameDatabase::Instance();
  return db != nullptr ? db->GameLevel() : 0;
}

}  // namespace

void StartPage::Show(bool wasInStack) {
  UIPage::Show(wasInStack);
  GameAds::ShowBanner();
  // Level 0 means that no round has been started yet; a missing database counts as level 0 too.
  if (Engine::UI::Text* text = StartText.Get()) text->SetText(GameLevel() == 0 ? Texts::BTN_StartGame() : Texts::BTN_NewWord());
  GameDatabase* db = GameDatabase::Instance();
  if (db == nullptr) return;
  db->CheckWordDatabase();
  if (db->IsCreatingDatabase()) ShowWaitingDialog(false);
}

void StartPage::ShowPage(Tarvo::Framework::UI::BasePage* page) {
  if (page == nullptr) return;
  if (Tarvo::Framework::UI::MenuManager* menu = Menu()) menu->Show(page);
}

void StartPage::NewGame() {
  Hearts* hearts = Hearts::Instance();
  // Checked before NextLevel, so that a player without hearts does not move up a level.
  if (hearts == nullptr || hearts->Count() < 1) {
    ShowPage(HeartDialog.Get());
    return;
  }
  if (GameDatabase* db = GameDatabase::Instance()) db->NextLevel();
  // Asked only after NextLevel, which can itself set off the rebuild.
  if (IsCreatingDatabase()) {
    ShowWaitingDialog(true);
    return;
  }
  StartRound();
}

void StartPage::LoadGame() { StartRound(); }

void StartPage::StartRound() {
  // Use() spends nothing at 0, so the count is checked here: no heart, no round.
  Hearts* hearts = Hearts::Instance();
  if (hearts == nullptr || hearts->Count() < 1) {
    ShowPage(HeartDialog.Get());
    return;
  }
  hearts->Use();
  ShowPage(Game.Get());
}

void StartPage::ShowWaitingDialog(bool startGame) {
  if (Tarvo::Framework::UI::Dialog* dialog = UpdateDatabaseDialog.Get()) dialog->ShowDialog(nullptr);
  // Runs even when no dialog is set, so the round or the help page still follows.
  StartRoutine(WaitForUpdateDatabase(startGame));
}

Engine::Routine StartPage::WaitForUpdateDatabase(bool startGame) {
  while (IsCreatingDatabase()) co_await Engine::WaitForSeconds(0.1f);
  if (Tarvo::Framework::UI::Dialog* dialog = UpdateDatabaseDialog.Get()) {
    // The result is set before Back() closes the dialog.
    dialog->BackResult = DialogResult::OK;
    dialog->Back();
  }
  co_await Engine::WaitForSeconds(0.3f);
  if (startGame) {
    StartRound();
  } else if (GameLevel() == 0) {
    ShowPage(Help.Get());
  }
}

void StartPage::ShowStore() { ShowPage(Store.Get()); }
void StartPage::ShowHelp() { ShowPage(Help.Get()); }
void StartPage::ShowStatistics() { ShowPage(Statistics.Get()); }
void StartPage::ShowRate() { ShowPage(Rate.Get()); }

void StartPage::DisableTemporary() {
  SetObjectActive(Content, false);
  // The page may be gone when the 3 s are over, so the action checks a Ref.
  Engine::Ref<StartPage> self(this);
  Tarvo::Framework::Modules::Scheduler::Action(ContentHiddenSeconds, [self] {
    StartPage* page = self.Get();
    if (page == nullptr) return;
    // Switched off first because activating an object that is already active would not start its
    // animation again.
    SetObjectActive(page->InAnim, false);
    SetObjectActive(page->InAnim, true);
    SetObjectActive(page->Content, true);
  });
}

#include "game/pages/GameMainMenu.h"

#include "game/pages/AskDialog.h"
#include "game/pages/InOutAnimated.h"
#include "game/pages/StartPage.h"
#include "game/pages/StorePage.h"
#include "game/pages/Texts.h"
#include "game/startup/GameSaver.h"
#include "game/startup/SaveGame.h"

using Tarvo::Framework::GUI::DialogResult;
using Element = Tarvo::Framework::UI::Dialog::ElementData;
using ElementType = Tarvo::Framework::UI::Dialog::DialogElementType;

void GameMainMenu::Awake() {
  MainMenu::Awake();
  _Instance = this;
  SetObjectActive(ExitSign, false);
  GameSaver::Begin();
}

void GameMainMenu::OnDestroy() {
  if (_Instance.Get() == this) _Instance.Reset();
  MainMenu::OnDestroy();
}

void GameMainMenu::OnStartPage() {
  MainMenu::OnStartPage();
  if (SaveGame::LastState() == nullptr) return;
  if (Tarvo::Framework::UI::MenuPage* game = Game.Get()) Show(game);
  if (auto* start = dynamic_cast<::StartPage*>(StartPage.Get())) start->DisableTemporary();
}

void GameMainMenu::OpenStore(bool ask) {
  if (GameMainMenu* menu = Instance()) menu->ShowStore(ask);
}

void GameMainMenu::ShowStore(bool ask) {
  if (!ask) {
    Show(Store.Get());
    return;
  }
  AskDialog* dialog = Ask.Get();
  if (dialog == nullptr) return;
  SetObjectActive(dialog->Price, false);
  SetObjectActive(dialog->SaveAndQuit, false);
  Engine::Ref<GameMainMenu> self(this);
  dialog->ShowDialog(
      [self](DialogResult result) {
        if (result != DialogResult::Yes) return;
        if (GameMainMenu* menu = self.Get()) menu->Show(menu->Store.Get());
      },
      {Element(ElementType::Title, Texts::TITLE_LowGem()), Element(ElementType::Message, Texts::MSG_AYWToStore()),
       Element(ElementType::Confirm, Texts::BTN_Yes()), Element(ElementType::Cancel, Texts::BTN_No())});
}

void GameMainMenu::ShowExitSign() {
  MainMenu::ShowExitSign();
  SetObjectActive(ExitSign, false);
  SetObjectActive(ExitSign, true);
  // A watch never begun counts as over.
  GameSaver::SaveNow(_SaveCloudTW.IsOver());
  _SaveCloudTW.Begin(CloudSaveInterval);
}

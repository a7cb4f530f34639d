// The cloud hand-off: profiles that clouds deliver, examined one at a time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/animation/FadeScreen.h"
#include "core/loading/SceneLoadManager.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "io/SaveUtil.h"
#include "savegame/LocalCalendar.h"
#include "savegame/SaveGame.h"
#include "savegame/testing/SaveGameFixture.h"
#include "ui/localization/PersianWrap.h"
#include "ui/pages/Dialog.h"
#include "ui/pages/MenuManager.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::LogLevel;
using GUI::DialogResult;
using Tarvo::Framework::Testing::SaveGameFixture;
using Tarvo::Framework::Testing::ScriptedCloud;
using Tarvo::Framework::Testing::TestProfile;
using Tarvo::Framework::Testing::TestSaveGame;
using Type = UI::Dialog::DialogElementType;

const SystemDateTime kSaved = SystemDateTime::FromParts(2024, 3, 5, 12, 5, 0);

std::string CloudText(std::uint32_t version, int score, const std::string& database = "") {
  TestProfile p;
  p.Validate();
  p.SetServerVersion(version);
  p.SetUserId(std::string("cloud-user"));
  p.SetLastSaveDateTime(DateTime(kSaved));
  p.SetDatabase(database);
  p.Data().Score = score;
  return SaveUtil::CompressXml(p);
}

class SaveGameCloudTest : public SaveGameFixture {
 protected:
  void SetUp() override {
    SaveGameFixture::SetUp();
    Engine::UI::CanvasUpdate::ResetAll();
    LocalCalendar::SetTimeZoneForTests("GMT+03:30");
    Localization::SetSavedLanguage(LocalizationLanguage::English);
  }
  void TearDown() override {
    LocalCalendar::SetTimeZoneForTests("");
    Engine::UI::CanvasUpdate::ResetAll();
    SaveGameFixture::TearDown();
  }

  // The question's menu and dialog with a text slot for each element and an icon slot.
  void BuildQuestion(TestSaveGame& game) {
    menuObject = Engine::SceneObject::Create("AskMenu");
    menuObject->AddComponent<Engine::UI::RectTransform>();
    menuObject->AddComponent<Engine::UI::Canvas>();
    auto& menu = menuObject->AddComponent<UI::MenuManager>();
    auto dialogObject = Engine::SceneObject::Create("Ask", menuObject.Get());
    dialogObject->AddComponent<Engine::UI::RectTransform>();
    dialogObject->AddComponent<Engine::UI::CanvasGroup>();
    dialog = &dialogObject->AddComponent<UI::Dialog>();
    dialog->SetMenu(&menu);
    for (Type type : {Type::Title, Type::Message, Type::SubMessage, Type::Confirm, Type::Cancel}) {
      auto slot = Engine::SceneObject::Create("T" + std::to_string(static_cast<int>(type)), dialogObject.Get());
      slot->AddComponent<Engine::UI::RectTransform>();
      texts[type] = &slot->AddComponent<Engine::UI::Text>();
      dialog->Elements.push_back({type, texts[type], nullptr});
    }
    auto iconObject = Engine::SceneObject::Create("Icon", dialogObject.Get());
    iconObject->AddComponent<Engine::UI::RectTransform>();
    icon = &iconObject->AddComponent<Engine::UI::Image>();
    dialog->Elements.push_back({Type::Icon, nullptr, icon});
    game.AskDialog = dialog;
    game.Languages = {
        {LocalizationLanguage::English, "Yes", "No", "New save found", "Load it?", "Progress is lost", "Saved"},
        {LocalizationLanguage::Persian, "بله", "خیر", "ذخیره جدید", "بارگذاری شود؟", "پیشرفت از دست می‌رود", "تاریخ"},
    };
  }

  TestSaveGame& LaunchWithClouds() {
    TestSaveGame& game = NewSaveGame();
    game.journal = &journal;
    cloudA = &AddCloud("A", std::string("me"));
    cloudB = &AddCloud("B", std::string("stranger"));
    cloudA->journal = &journal;
    cloudB->journal = &journal;
    cloudA->Icon = std::make_shared<Engine::UI::Sprite>();
    BuildQuestion(game);
    Launch();
    journal.clear();
    return game;
  }
  bool QuestionShown() const { return menuObject->ActiveSelf() && dialog->IsVisible(); }
  void Answer(DialogResult result) {
    dialog->Close(result);
    StepFrames(30, 0.05);
  }

  Engine::Ref<Engine::SceneObject> menuObject;
  UI::Dialog* dialog = nullptr;
  std::map<Type, Engine::UI::Text*> texts;
  Engine::UI::Image* icon = nullptr;
  ScriptedCloud* cloudA = nullptr;
  ScriptedCloud* cloudB = nullptr;
  std::vector<std::string> journal;
};

TEST_F(SaveGameCloudTest, NewerCopyOfTheActiveProfileReplacesItReloadsTheDatabaseAndTheUIOnce) {
  struct Case {
    std::uint32_t cloudVersion;
    bool replaces;
  };
  for (const Case c : {Case{4, true}, Case{3, false}, Case{2, false}}) {
    SCOPED_TRACE(c.cloudVersion);
    Engine::Prefs::DeleteAll();
    auto local = std::make_shared<TestProfile>();
    local->Validate();
    local->SetServerVersion(3);
    local->Data().Score = 1;
    local->AddCloudProfile("A", std::string("me"));
    auto data = SaveData::CreateSaveData();
    data->AddProfile(local);
    SaveUtil::SaveXmlToPlayerPrefs(*data, "KEY_SAVE", "test-save-key");

    Database& db = MakeDatabase();
    db.SetCurrencyCount(CurrencyType::Gem, 40);
    const std::string cloudDatabase = db.Save();
    db.SetCurrencyCount(CurrencyType::Gem, 0);
    TestSaveGame& game = LaunchWithClouds();
    game.Db = &db;
    cloudA->Deliver(CloudText(c.cloudVersion, 77, cloudDatabase));
    StepFrames(10, 0.05);

    EXPECT_FALSE(menuObject->ActiveSelf()) << "no question for a known profile";
    EXPECT_EQ(game.Data()->Profiles().size(), 1u);
    if (c.replaces) {
      EXPECT_EQ(game.Active().Data().Score, 77);
      EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 40u) << "the database took up the cloud's progress";
      EXPECT_EQ(journal, (std::vector<std::string>{"ProfileChanged", "ReloadUI"}));
      game.Save(false);
      Close();
      db.SetCurrencyCount(CurrencyType::Gem, 0);
      TestSaveGame& next = NewSaveGame();
      next.Db = &db;
      Launch();
      EXPECT_EQ(next.Active().Data().Score, 77);
      EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 40u) << "the next save kept the cloud's progress";
    } else {
      EXPECT_EQ(game.Active().Data().Score, 1);
      EXPECT_TRUE(journal.empty());
    }
    Close();
    Engine::Destroy(root.Get());
    Engine::Destroy(menuObject.Get());
    Step();
  }
}

TEST_F(SaveGameCloudTest, UnknownAccountIsAskedWithSixElementsAndYesMakesItActive) {
  TestSaveGame& game = LaunchWithClouds();
  EXPECT_FALSE(menuObject->ActiveSelf()) << "hidden at creation";
  cloudA->Account = std::string("new-account");
  cloudA->Deliver(CloudText(9, 55));
  StepFrames(10, 0.05);
  ASSERT_TRUE(QuestionShown());
  EXPECT_TRUE(game.IsCheckingNewProfiles());
  EXPECT_EQ(texts[Type::Title]->text(), "New save found");
  EXPECT_EQ(texts[Type::Message]->text(), "Load it?\nSaved 5/3/2024 - 15:35");
  EXPECT_EQ(texts[Type::SubMessage]->text(), "Progress is lost");
  EXPECT_EQ(texts[Type::Confirm]->text(), "Yes");
  EXPECT_EQ(texts[Type::Cancel]->text(), "No");
  EXPECT_EQ(icon->sprite(), cloudA->Icon);

  Answer(DialogResult::Yes);
  EXPECT_FALSE(menuObject->ActiveSelf());
  EXPECT_FALSE(game.IsCheckingNewProfiles());
  ASSERT_EQ(game.Data()->Profiles().size(), 2u);
  EXPECT_EQ(game.ActiveProfileIndex(), 1);
  EXPECT_EQ(game.Active().Data().Score, 55);
  EXPECT_EQ(journal, (std::vector<std::string>{"ProfileChanged", "ReloadUI"}));
}

TEST_F(SaveGameCloudTest, QuestionsArrivingWhileOneIsAskedComeInTurnAndNoDisablesTheirCloud) {
  TestSaveGame& game = LaunchWithClouds();
  cloudA->Account = std::string("new-account");
  cloudA->Deliver(CloudText(2, 10));
  cloudB->Deliver(CloudText(2, 20));
  StepFrames(5, 0.05);
  ASSERT_TRUE(QuestionShown());
  Answer(DialogResult::Yes);
  ASSERT_TRUE(QuestionShown()) << "the second entry is asked in the same run";
  Answer(DialogResult::No);
  EXPECT_FALSE(menuObject->ActiveSelf());
  EXPECT_EQ(game.Data()->Profiles().size(), 2u);
  EXPECT_EQ(game.Active().Data().Score, 10);
  EXPECT_EQ(cloudA->disables, 0);
  EXPECT_EQ(cloudB->disables, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"ProfileChanged", "B.Disable", "ReloadUI"}));
}

TEST_F(SaveGameCloudTest, ADestroyedQuestionDialogCountsAsMissing) {
  TestSaveGame& game = LaunchWithClouds();
  Engine::Destroy(dialog->gameObject());
  StepFrames(2, 0.05);
  cloudA->Account = std::string("new-account");
  cloudA->Deliver(CloudText(9, 55));
  StepFrames(10, 0.05);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "SaveGame: a cloud profile cannot be offered without AskDialog and Languages."));
  EXPECT_EQ(game.Data()->Profiles().size(), 1u) << "nothing is taken unasked";
  EXPECT_TRUE(journal.empty());
}

TEST_F(SaveGameCloudTest, NoAloneChangesNothingAndReloadsNothing) {
  TestSaveGame& game = LaunchWithClouds();
  cloudB->Deliver(CloudText(2, 20));
  StepFrames(5, 0.05);
  ASSERT_TRUE(QuestionShown());
  Answer(DialogResult::No);
  EXPECT_EQ(game.Data()->Profiles().size(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"B.Disable"}));
}

TEST_F(SaveGameCloudTest, PersianSelectedAsksWithTheSolarHijriDate) {
  Localization::SetSavedLanguage(LocalizationLanguage::Persian);
  LaunchWithClouds();
  cloudB->Deliver(CloudText(2, 20));
  StepFrames(5, 0.05);
  ASSERT_TRUE(QuestionShown());
  EXPECT_EQ(texts[Type::Title]->text(), "ذخیره جدید");
  // The dialog shapes and wraps a Persian message for its text slot.
  const std::string raw = "بارگذاری شود؟\nتاریخ 1402/12/15 - 15:35";
  EXPECT_EQ(texts[Type::Message]->text(), UI::WrapIfPersian(raw, *texts[Type::Message]).value_or(raw));
}

TEST_F(SaveGameCloudTest, SavedDateTextInTheLocalCalendar) {
  struct Case {
    SystemDateTime utc;
    LocalizationLanguage language;
    const char* expected;
  };
  const Case cases[] = {
      {kSaved, LocalizationLanguage::English, "5/3/2024 - 15:35"},
      {kSaved, LocalizationLanguage::French, "5/3/2024 - 15:35"},
      {kSaved, LocalizationLanguage::Persian, "1402/12/15 - 15:35"},
      // The local day decides: 20:00 UTC is 23:30 at UTC+03:30, 21:00 already the next day.
      {SystemDateTime::FromParts(2024, 3, 19, 20, 0, 0), LocalizationLanguage::Persian, "1402/12/29 - 23:30"},
      {SystemDateTime::FromParts(2024, 3, 19, 21, 0, 0), LocalizationLanguage::Persian, "1403/1/1 - 0:30"},
      {SystemDateTime::FromParts(2024, 3, 19, 21, 0, 0), LocalizationLanguage::English, "20/3/2024 - 0:30"},
      {SystemDateTime::FromParts(2023, 3, 20, 12, 0, 0), LocalizationLanguage::Persian, "1401/12/29 - 15:30"},
      {SystemDateTime::FromParts(2025, 3, 20, 12, 0, 0), LocalizationLanguage::Persian, "1403/12/30 - 15:30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveGame::SavedDateText(DateTime(c.utc), c.language), c.expected);
  }
}

TEST_F(SaveGameCloudTest, UnreadableOrEmptyCloudTextIsDroppedWithoutAQuestion) {
  TestSaveGame& game = LaunchWithClouds();
  const std::string notAProfile = SaveUtil::Compress("this is not xml");
  for (const std::string& text : {std::string("%%% not base64"), std::string("AAAA"), notAProfile}) {
    SCOPED_TRACE(text);
    logs.Clear();
    cloudB->Deliver(text);
    StepFrames(3, 0.05);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_FALSE(game.IsCheckingNewProfiles());
  }
  logs.Clear();
  cloudB->Deliver("");
  StepFrames(3, 0.05);
  EXPECT_TRUE(logs.entries().empty());
  EXPECT_FALSE(menuObject->ActiveSelf());
  EXPECT_EQ(game.Data()->Profiles().size(), 1u);
}

TEST_F(SaveGameCloudTest, LoadSceneGoesThroughTheSceneLoadManagerWhenThereIsOne) {
  std::vector<std::string> built;
  Engine::Scenes::Register("Reload", [&built](Engine::Scene&) { built.push_back("Reload"); });
  TestSaveGame& game = LaunchWithClouds();
  auto managerObject = Engine::SceneObject::Create("SceneLoadManager");
  std::vector<std::string> prepared;
  managerObject->AddComponent<SceneLoadManager>().PrepareLoadScene.Add(
      [&prepared](const std::vector<std::string>& names) { prepared = names; });
  game.LoadScene("");
  StepFrames(40, 0.05);
  EXPECT_TRUE(prepared.empty()) << "nothing for an empty name";
  game.LoadScene("Reload");
  EXPECT_EQ(prepared, std::vector<std::string>{"Reload"}) << "handed to the manager at once, without a fader";
  StepFrames(40, 0.05);
  EXPECT_EQ(built, std::vector<std::string>{"Reload"});
}

TEST_F(SaveGameCloudTest, LoadSceneFadesTheScreenOutThenLoadsTheScene) {
  int built = 0;
  Engine::Scenes::Register("Reload", [&built](Engine::Scene&) { ++built; });
  TestSaveGame& game = LaunchWithClouds();
  game.LoadScene("Reload");
  StepFrames(40, 0.05);
  EXPECT_EQ(built, 0) << "nothing without a fader";

  UI::FadeScreen& fader = UI::FadeScreen::CreateCover(Engine::Color(0, 0, 0, 1));
  fader.FadeOutTime = 1.0f;
  fader.FullyTransparent();
  fader.UIElement->SetRaycastTarget(false);
  game.LoadScene("");
  StepFrames(40, 0.05);
  EXPECT_EQ(built, 0) << "nothing for an empty name";
  EXPECT_EQ(fader.Alpha(), 0.0f);

  game.LoadScene("Reload");
  Step(0.5);
  EXPECT_GT(fader.Alpha(), 0.0f);
  EXPECT_TRUE(fader.UIElement->raycastTarget()) << "the cover catches the pointer";
  Step(0.8);
  EXPECT_EQ(built, 0) << "the fade time and half a second pass first";
  Step(0.3);
  EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace Tarvo::Framework::IO

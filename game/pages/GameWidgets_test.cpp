#include "game/pages/GameWidgets.h"

#include <gtest/gtest.h>

#include <string>

#include "core/localization/Format.h"
#include "core/localization/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/ScriptedRandom.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameReset.h"
#include "game/startup/GlobalSettings.h"
#include "game/words/GameDatabase.h"
#include "savegame/testing/DatabaseFixture.h"

namespace {

using Tarvo::Framework::CurrencyType;
using Tarvo::Framework::Localization;

class GameWidgetsTest : public Tarvo::Framework::Testing::DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    ResetGameForTests();
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
    auto store = std::make_shared<Localization>();
    for (auto l : {Localization::Language::English, Localization::Language::Persian}) {
      auto data = std::make_shared<Localization::LanguageData>();
      data->Language = l;
      store->Languages.push_back(data);
    }
    Localization::Register(store);
    Localization::SetSelectedLanguage(Localization::Language::Persian);
    db = &MakeDatabase<GameDatabase>();
    db->Load(std::string_view());
  }
  void TearDown() override {
    ResetGameForTests();
    DatabaseFixture::TearDown();
  }
  // An inactive object with a text; the caller adds its widget and switches it on.
  static Engine::Ref<Engine::SceneObject> TextObject(const std::string& name, bool withText = true) {
    auto object = Engine::SceneObject::Create(name);
    object->SetActive(false);
    object->AddComponent<Engine::UI::RectTransform>();
    if (withText) object->AddComponent<Engine::UI::Text>();
    return object;
  }
  static std::string Shown(Engine::SceneObject& o) { return o.GetComponent<Engine::UI::Text>()->text(); }

  GameDatabase* db = nullptr;
};

TEST_F(GameWidgetsTest, EveryBalanceDisplayFollowsItsCurrencyAtOnce) {
  auto first = TextObject("Gems");
  auto second = TextObject("Gems2");
  auto blind = TextObject("NoText", false);
  first->AddComponent<CurrencyText>();
  second->AddComponent<CurrencyText>();
  CurrencyText& counted = blind->AddComponent<CurrencyText>();
  first->SetActive(true);
  second->SetActive(true);
  blind->SetActive(true);
  Step();
  EXPECT_EQ(Shown(*first), "\u0661\u0660\u0660") << "100 in Persian digits";

  db->AddCurrency(CurrencyType::Gem, 50);
  EXPECT_EQ(Shown(*first), "\u0661\u0665\u0660");
  EXPECT_EQ(Shown(*second), "\u0661\u0665\u0660");
  EXPECT_EQ(counted.Count(), 150u) << "without a text the count is still kept";

  auto host = Engine::SceneObject::Create("GetGem");
  host->AddComponent<GetGemButton>().Click();
  EXPECT_EQ(first->GetComponent<CurrencyText>()->Count(), 250u);

  // A display destroyed before the database stops listening.
  Engine::Destroy(second.Get());
  Step();
  db->AddCurrency(CurrencyType::Gem, 1);
  EXPECT_EQ(Shown(*first), "\u0662\u0665\u0661");
}

TEST_F(GameWidgetsTest, TheLevelIsEmptyBeforeTheFirstRound) {
  auto object = TextObject("Level");
  object->AddComponent<LevelText>();
  object->SetActive(true);
  EXPECT_EQ(Shown(*object), "");
  db->SetGameLevel(12);
  EXPECT_EQ(Shown(*object), "") << "read only when enabled";
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(Shown(*object), "\u0661\u0662");
}

TEST_F(GameWidgetsTest, TextSyncWritesEveryText) {
  auto a = TextObject("A");
  auto b = TextObject("B");
  a->SetActive(true);
  b->SetActive(true);
  TextSync& sync = a->AddComponent<TextSync>();
  sync.Texts = {a->GetComponent<Engine::UI::Text>(), nullptr, b->GetComponent<Engine::UI::Text>()};
  sync.SetText("x");
  EXPECT_EQ(sync.Text(), "x");
  EXPECT_EQ(Shown(*a), "x");
  EXPECT_EQ(Shown(*b), "x");
}

TEST_F(GameWidgetsTest, RandomActiveShowsItsTargetAfterEachRandomPause) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Values({0.0f, 1.0f, 0.5f});  // pauses of 2 s, 5 s and 3.5 s
  auto target = Engine::SceneObject::Create("Sparkle");
  target->SetActive(false);
  auto host = Engine::SceneObject::Create("Host");
  host->SetActive(false);
  RandomActive& active = host->AddComponent<RandomActive>();
  active.Interval = {2.0f, 5.0f};
  active.Target = target.Get();
  host->SetActive(true);

  Step(1.9);
  EXPECT_FALSE(target->ActiveSelf());
  Step(0.2);
  EXPECT_TRUE(target->ActiveSelf()) << "after the first 2 s";
  target->SetActive(false);  // the target hides itself
  Step(4.8);
  EXPECT_FALSE(target->ActiveSelf());
  Step(0.3);
  EXPECT_TRUE(target->ActiveSelf()) << "after the next 5 s";
}

TEST_F(GameWidgetsTest, TheSoundButtonMutesAndUnmutesAndShowsOnAbove0_01) {
  auto rootObject = Engine::SceneObject::Create("GlobalSettings");
  GlobalSettings& root = rootObject->AddComponent<GlobalSettings>();
  auto host = Engine::SceneObject::Create("Sound");
  host->SetActive(false);
  SoundButton& button = host->AddComponent<SoundButton>();
  button.On = Engine::SceneObject::Create("On", host.Get()).Get();
  button.Off = Engine::SceneObject::Create("Off", host.Get()).Get();
  auto shown = [&] { return std::string(button.On->ActiveSelf() ? "on" : "") + (button.Off->ActiveSelf() ? "off" : ""); };

  struct Case {
    float before, after;
    const char* shows;
  };
  for (const Case& c : std::vector<Case>{{1.0f, 0.0f, "off"}, {0.05f, 1.0f, "on"}, {0.1f, 1.0f, "on"}, {0.0f, 1.0f, "on"}}) {
    SCOPED_TRACE(c.before);
    root.Settings().SetMasterVolume(c.before);
    button.ToggleSound();
    EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), c.after);
    EXPECT_EQ(shown(), c.shows);
    EXPECT_FALSE(root.Settings().IsDirty()) << "written at once";
    EXPECT_NE(Engine::Prefs::GetString("KEY_SETTINGS").find(c.after == 0.0f ? "<MSV V=\"0\" />" : "<MSV V=\"1\" />"),
              std::string::npos);
  }
  for (const auto& [volume, shows] : std::vector<std::pair<float, const char*>>{{0.01f, "off"}, {0.011f, "on"}}) {
    root.Settings().SetMasterVolume(volume);
    button.RefreshImage();
    EXPECT_EQ(shown(), shows) << volume;
  }
  root.Settings().SetMasterVolume(0.5f);
  host->SetActive(true);
  Step();
  EXPECT_EQ(shown(), "on") << "refreshed at start";
}

}  // namespace

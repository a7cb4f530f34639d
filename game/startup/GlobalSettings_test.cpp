/*
 * Puts a GlobalSettings root into the game fixture and checks what the game gets from it: the
 * defaults, the economy, the root chosen as the instance, the hint prices, the quality values and
 * the stored settings. The tests mix access through the created root with the static MyInstance
 * and ApplyQuality, which have to reach that same root. Preference entries and captured log lines
 * serve as evidence of what was written or reported. Where loading is tested, the stored entry
 * must exist before the root is created.
 */
#include "game/startup/GlobalSettings.h"

#include <gtest/gtest.h>

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/testing/GameTestSupport.h"
#include "io/SaveUtil.h"

namespace {

using Tarvo::Framework::Localization;
using Tarvo::Framework::QualityLevel;
using GameTesting::GameFixture;

class GlobalSettingsTest : public GameFixture {};

TEST_F(GlobalSettingsTest, TheGamesDefaultsAndEconomy) {
  GlobalSettings& root = NewObjectWith<GlobalSettings>("GlobalSettings");
  EXPECT_EQ(GlobalSettings::MyInstance(), &root);
  EXPECT_EQ(root.WinReward, 10);
  EXPECT_EQ(root.AnswerCost, 4);
  EXPECT_EQ(root.RetryCost, 5);
  // The dynamic_cast shows that the settings object is the game's own class, so the values below
  // come from its overrides of the default setters.
  const Tarvo::Framework::Settings& s = root.Settings();
  EXPECT_NE(dynamic_cast<const GlobalSettings::MySettings*>(&s), nullptr);
  EXPECT_EQ(s.QualityLevel(), QualityLevel::VeryGood);
  EXPECT_FLOAT_EQ(s.ScreenQuality(), 1.0f);
  EXPECT_EQ(s.TargetFPS(), -1);
  EXPECT_EQ(s.ShaderMaximumLOD(), 400);
  EXPECT_FALSE(s.DynamicShadow());
  EXPECT_FALSE(s.OverrideVSyncCount);
  EXPECT_FALSE(s.Bloom());
  EXPECT_FLOAT_EQ(s.MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(s.FxVolume(), 1.0f);
  EXPECT_FLOAT_EQ(s.VoiceVolume(), 1.0f);
  EXPECT_FALSE(s.Vibration());
  EXPECT_TRUE(s.SmoothVolume());
  // The master volume is compared with a plain framework Settings instead of a number, so a
  // changed framework default does not break this test.
  Tarvo::Framework::Settings framework;
  framework.SetDefault();
  EXPECT_FLOAT_EQ(s.MasterVolume(), framework.MasterVolume()) << "the framework's default";
}

TEST_F(GlobalSettingsTest, OnlyTheRealRootLoadsTheStoredSettingsAndAsksForPersianOnce) {
  // The entry is written before the root exists because the root loads it on start. 0.25 differs
  // from the default music volume of 1.0, so reading it back proves the load.
  GlobalSettings::MySettings stored;
  stored.SetDefault();
  stored.SetMusicVolume(0.25f);
  Engine::Prefs::SetString("KEY_SETTINGS", Tarvo::Framework::IO::SaveUtil::SaveToXmlContent(stored));
  UseLanguages();
  int changes = 0;
  Localization::LanguageChanged().Add([&] { ++changes; });

  GlobalSettings& root = NewObjectWith<GlobalSettings>("GlobalSettings");
  EXPECT_FLOAT_EQ(root.Settings().MusicVolume(), 0.25f);
  EXPECT_EQ(Localization::SelectedLanguage(), Localization::Language::Persian);
  EXPECT_EQ(changes, 1);

  // English is chosen first and the counter cleared after it, since this switch may itself count
  // as a change. A duplicate that asked for Persian would then show up in both checks.
  Localization::SetSelectedLanguage(Localization::Language::English);
  changes = 0;
  // The Ref turns false once its object is destroyed, which a plain reference could not tell. Step
  // lets that destruction take place before the check.
  Engine::Ref<Engine::SceneObject> duplicate = Engine::SceneObject::Create("Duplicate");
  duplicate->AddComponent<GlobalSettings>();
  Step();
  EXPECT_FALSE(duplicate) << "a duplicate root destroys its object";
  EXPECT_EQ(Localization::SelectedLanguage(), Localization::Language::English) << "and asks nothing";
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(GlobalSettings::MyInstance(), &root);
}

TEST_F(GlobalSettingsTest, AnotherRootIsATypeErrorAndNoneIsNull) {
  // The null case has to come before a root is created. The plain Global that follows is a root of
  // another class, which throws instead of giving null.
  EXPECT_EQ(GlobalSettings::MyInstance(), nullptr);
  NewObjectWith<Tarvo::Framework::Global>("Global");
  EXPECT_THROW(GlobalSettings::MyInstance(), Engine::InvalidOperationException);
}

TEST_F(GlobalSettingsTest, AMissingHintCostIsLoggedAndFreeAndTheFirstOfTwoWins) {
  GlobalSettings& root = NewObjectWith<GlobalSettings>("GlobalSettings");
  EXPECT_EQ(root.GetCost(HintType::ShowLetter), 0);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Cost of HintType: ShowLetter not defined"));
  // ShowLetter stands twice, with 3 and then 9, so 3 is the expected cost. The logs are cleared
  // because the lookup in the empty list above already left a warning, which would spoil the count
  // of 0.
  root.HintCosts = {{HintType::NewTry, 7}, {HintType::ShowLetter, 3}, {HintType::ShowLetter, 9}};
  logs.Clear();
  EXPECT_EQ(root.GetCost(HintType::ShowLetter), 3);
  EXPECT_EQ(root.GetCost(HintType::NewTry), 7);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 0);
  EXPECT_EQ(root.GetCost(HintType::RemoveLetters), 0);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Cost of HintType: RemoveLetters not defined"));
}

TEST_F(GlobalSettingsTest, ApplyQualityByLevel) {
  GlobalSettings& root = NewObjectWith<GlobalSettings>("GlobalSettings");
  const struct {
    QualityLevel level;
    int lod;
  } cases[] = {{QualityLevel::Fantastic, 1000}, {QualityLevel::VeryGood, 400}, {QualityLevel::Medium, 300},
               {QualityLevel::Low, 150}, {QualityLevel::VeryLow, 150}};
  for (const auto& c : cases) {
    root.Settings().SetQualityLevel(c.level);
    // -1 is also the default frame rate, so 30 is set before each call; otherwise the check below
    // would pass even if ApplyQuality never wrote the value.
    root.Settings().SetTargetFPS(30);
    GlobalSettings::ApplyQuality();
    EXPECT_EQ(root.Settings().ShaderMaximumLOD(), c.lod) << static_cast<int>(c.level);
    EXPECT_EQ(root.Settings().TargetFPS(), -1);
  }
}

TEST_F(GlobalSettingsTest, SaveSettingsWritesOnlyAChangeAndAlwaysClearsTheFlags) {
  GlobalSettings& root = NewObjectWith<GlobalSettings>("GlobalSettings");
  // The flags are cleared first so that the save starts from unchanged settings; the missing key
  // then shows that nothing was written.
  root.Settings().ClearDirtyAll();
  root.SaveSettings();
  EXPECT_FALSE(Engine::Prefs::HasKey("KEY_SETTINGS"));
  root.Settings().SetFxVolume(0.5f);
  root.SaveSettings();
  EXPECT_FALSE(root.Settings().IsDirty());
  const std::string saved = Engine::Prefs::GetString("KEY_SETTINGS");
  // A second settings object reads the stored text, so 0.5 is proven to be in the entry and not
  // just in the root's memory.
  GlobalSettings::MySettings back;
  Tarvo::Framework::IO::SaveUtil::LoadFromXmlContent(back, saved);
  EXPECT_FLOAT_EQ(back.FxVolume(), 0.5f);
}

}  // namespace

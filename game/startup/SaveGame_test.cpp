/*
 * Runs the game's save game against the fixture's preferences and checks the profile, the key, the
 * saved round and the reload of the scene. A save key is set before the launch where a test needs
 * data written; the test without one proves that nothing is stored. Log messages are counted to
 * show how often the key or the round was really read.
 */
#include "game/startup/SaveGame.h"

#include <gtest/gtest.h>

#include <string>

#include "core/animation/FadeScreen.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Prefs.h"
#include "game/player/UserData.h"
#include "game/testing/GameTestSupport.h"

namespace {

class GameSaveGameTest : public GameTesting::GameFixture {};

TEST_F(GameSaveGameTest, ANewSaveHoldsOneValidatedProfileWithEmptyStatisticsAndTheStartingGems) {
  UseSaveKey("k");
  ::SaveGame& game = LaunchSaveGame();
  EXPECT_EQ(::SaveGame::MyInstance(), &game);
  MyProfile* profile = ::SaveGame::My();
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(profile->Data(), nullptr);
  const UserData::Statistics& stats = *profile->Data()->Stats();
  EXPECT_EQ(stats.Win() + stats.Lose() + stats.CurrentStreak() + stats.MaxStreak(), 0);
  EXPECT_FLOAT_EQ(stats.BestTime(), -1.0f);
  EXPECT_EQ(stats.Rows(), std::vector<std::int32_t>(6, 0));
  EXPECT_FALSE(profile->IsRated());
  EXPECT_EQ(GameDatabase::Instance()->GetCurrencyCount(Tarvo::Framework::CurrencyType::Gem), 100u);
  EXPECT_EQ(GameDatabase::Instance()->GameLevel(), 0);
}

TEST_F(GameSaveGameTest, TheUserDataSurvivesASaveAndALaunch) {
  UseSaveKey("k");
  LaunchSaveGame();
  ::SaveGame::My()->Data()->Stats()->SetWin(3);
  ::SaveGame::My()->SetIsRated(true);
  ::SaveGame::MyInstance()->Save(false);
  // The save game object is destroyed and a step taken before the second launch, so the values
  // checked below have to come from the stored save and not from the old profile.
  Engine::Destroy(gameObject.Get());
  Step();
  LaunchSaveGame();
  ASSERT_NE(::SaveGame::My(), nullptr);
  EXPECT_EQ(::SaveGame::My()->Data()->Stats()->Win(), 3);
  EXPECT_TRUE(::SaveGame::My()->IsRated());
}

// Counts the log entries containing the text; an entry that contains it twice still counts once,
// as the comparison adds 0 or 1.
int Reported(const Engine::Testing::LogCapture& logs, const std::string& text) {
  int n = 0;
  for (const auto& entry : logs.entries()) n += entry.message.find(text) != std::string::npos;
  return n;
}

TEST_F(GameSaveGameTest, AnEmptySaveKeyIsReportedAtEveryReadWithoutTheKeyAndNothingIsWritten) {
  LaunchSaveGame();
  // The launch may read the key on its own, so its reports are taken as the starting count. Two
  // saves must then add exactly two.
  const int atLaunch = Reported(logs, "SaveSecretKey is empty");
  ::SaveGame::MyInstance()->Save(false);
  ::SaveGame::MyInstance()->Save(false);
  EXPECT_EQ(Reported(logs, "SaveSecretKey is empty"), atLaunch + 2);
  EXPECT_FALSE(Engine::Prefs::HasKey(Hashed()));
}

TEST_F(GameSaveGameTest, OneSavedRoundIsParsedOnceAndEveryReaderGetsItsOwnCopy) {
  // The tags are never closed, so the text fails to parse as XML. Two reads give null both times
  // but a single log line, which shows that the failure is remembered.
  Prefs::SetSaveState("<GameState><Answer>");
  EXPECT_EQ(::SaveGame::LastState(), nullptr);
  EXPECT_EQ(::SaveGame::LastState(), nullptr);
  EXPECT_EQ(Reported(logs, "The saved round does not read"), 1);
  EXPECT_EQ(Prefs::SaveState(), "<GameState><Answer>") << "the damaged entry is kept";

  auto state = GameState::CreateGameState();
  state->SetAnswer("first");
  ::SaveGame::SetLastState(state);
  std::shared_ptr<GameState> one = ::SaveGame::LastState();
  ASSERT_NE(one, nullptr);
  // The reader changes its own copy; the next LastState must still give the stored answer.
  one->SetAnswer("changed by its reader");
  EXPECT_EQ(::SaveGame::LastState()->Answer(), "first");
  // Storing another answer changes the text, and that difference alone makes the cache read again.
  state->SetAnswer("second");
  ::SaveGame::SetLastState(state);
  EXPECT_EQ(::SaveGame::LastState()->Answer(), "second") << "a new text is read again";
}

TEST_F(GameSaveGameTest, TheKeyComesFromTheSettingsAndIsNeverLogged) {
  UseSaveKey("a secret save key");
  LaunchSaveGame();
  ::SaveGame::MyInstance()->Save(false);
  EXPECT_TRUE(Engine::Prefs::HasKey(Hashed()));
  for (const auto& entry : logs.entries()) EXPECT_EQ(entry.message.find("a secret save key"), std::string::npos);
}

TEST_F(GameSaveGameTest, ReloadUILoadsTheReloadSceneUnlessItIsActive) {
  // The base's load runs behind the full-screen fader.
  Engine::SceneObject::Create("Fader")->AddComponent<Tarvo::Framework::UI::FadeScreen>();
  int loads = 0;
  Engine::Scenes::Register("Reload", [&](Engine::Scene&) { ++loads; });
  Engine::Scenes::Register("Main", [](Engine::Scene&) {});
  Engine::Scenes::Load("Reload");
  // Loading the scene to make it active has already raised the counter, so it is reset before the
  // reload under test.
  loads = 0;
  // ReloadUI is protected in SaveGame; the using declaration makes it public in this local class
  // so the test can call it directly.
  struct Probe : ::SaveGame {
    using ::SaveGame::ReloadUI;
  };
  Probe& probe = NewObjectWith<Probe>("Probe");
  probe.ReloadUI();
  // The load would run behind the fader over several frames, so the test waits as long here, where
  // no load is expected, as it does below, where one is.
  StepFrames(240);
  EXPECT_EQ(loads, 0);

  Engine::Scenes::Load("Main");
  Probe& again = NewObjectWith<Probe>("Probe2");
  again.ReloadUI();
  StepFrames(240);
  EXPECT_EQ(loads, 1);
}

}  // namespace

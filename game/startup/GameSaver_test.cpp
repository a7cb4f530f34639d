/*
 * Runs the saver against a stored save while Pass moves time on, and detects a write by comparing
 * the stored text with the last one seen.
 */
#include "game/startup/GameSaver.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/player/UserData.h"
#include "game/testing/GameTestSupport.h"

namespace {

class GameSaverTest : public GameTesting::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    UseSaveKey("k");
    LaunchSaveGame();
    ::SaveGame::MyInstance()->Save(false);
    // The first save gives Wrote a baseline to compare with.
    saved = Stored();
  }
  GameDatabase& Db() { return *GameDatabase::Instance(); }
  void AddGems(int n) { Db().AddCurrency(Tarvo::Framework::CurrencyType::Gem, n); }
  // True once the stored save differs from the last one seen.
  bool Wrote() {
    // Moves the baseline on as well, so a second call without a new write returns false.
    const std::string now = Stored();
    const bool changed = now != saved;
    saved = now;
    return changed;
  }
  std::string saved;
};

TEST_F(GameSaverTest, AChangeIsWrittenWithinTwoSecondsAndAQuietTickWritesNothing) {
  NewObjectWith<GameSaver>("Saver");
  GameSaver::Begin();
  Pass(0.5);
  AddGems(5);
  // 1.5 s have now passed since Begin; the 0.6 s below bring it to 2.1, past INTERVAL.
  Pass(1.0);
  EXPECT_FALSE(Wrote()) << "the tick is due 2 s after Begin";
  Pass(0.6);
  EXPECT_TRUE(Wrote());
  EXPECT_FALSE(Db().IsChanged());
  for (int i = 0; i < 6; ++i) Pass(1.0);
  EXPECT_FALSE(Wrote()) << "nothing changed since";

  ::SaveGame::My()->Data()->Stats()->SetWin(1);
  Pass(2.1);
  EXPECT_TRUE(Wrote()) << "a profile change counts too";
  EXPECT_FALSE(::SaveGame::My()->IsDirty()) << "the profile's flags are cleared";
}

TEST_F(GameSaverTest, BeginBeforeTheComponentExistsStartsItWhenItIsCreated) {
  GameSaver::Begin();
  NewObjectWith<GameSaver>("Saver");
  AddGems(1);
  Pass(2.1);
  EXPECT_TRUE(Wrote());
}

TEST_F(GameSaverTest, TimeScaleZeroHoldsTheTimerAndEndStopsIt) {
  GameSaver& saver = NewObjectWith<GameSaver>("Saver");
  GameSaver::Begin();
  AddGems(1);
  Engine::Time::SetTimeScale(0.0f);
  // Ten seconds at scale 0 add nothing to the timer, so the change stays pending until time runs
  // again.
  for (int i = 0; i < 10; ++i) Pass(1.0);
  EXPECT_FALSE(Wrote());
  Engine::Time::SetTimeScale(1.0f);
  Pass(2.1);
  EXPECT_TRUE(Wrote());

  GameSaver::End();
  EXPECT_FALSE(saver.IsRunning());
  AddGems(1);
  // Long enough for two ticks, had the timer still been running.
  Pass(5.0);
  EXPECT_FALSE(Wrote());
}

TEST_F(GameSaverTest, WithoutASaveGameItSavesNothingAndDoesNotRaise) {
  Engine::Destroy(gameObject.Get());
  // Lets the destruction take effect before the saver is made.
  Step();
  NewObjectWith<GameSaver>("Saver");
  GameSaver::Begin();
  AddGems(1);
  Pass(2.5);
  GameSaver::SaveNow(true);
  EXPECT_FALSE(Wrote());
}

}  // namespace

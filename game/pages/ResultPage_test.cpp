/*
 * Plays rounds on a page built by the shared fixture, moving its clock by hand with Run and Step.
 * Most tests go through Win or Lose, which wait out the reveal, and then Collect, which waits out
 * the payout and closing. Kill and Launch stand for a restart, so those tests see only what had
 * been stored. The reward formula is checked apart, by a table without any page.
 */
#include "game/pages/ResultPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/ScriptedRandom.h"
#include "game/pages/Texts.h"
#include "game/startup/GameSaver.h"
#include "game/testing/GamePagesTestSupport.h"

namespace {

using GameTesting::GamePagesFixture;

TEST(ResultPageReward, SingleProductRoundedHalfToEven) {
  struct Case {
    int winReward, rowIndex, expected;
  };
  // Row 0 with a reward of 10 is the telling case: the extra is 6.5, and rounding halves up would
  // give 17 instead of 16. Row 5 is the last of 6 and earns no extra.
  for (const Case& c : std::vector<Case>{{10, 0, 16}, {10, 1, 15}, {10, 2, 14}, {10, 3, 13}, {10, 4, 11}, {10, 5, 10},
                                         {20, 0, 33}, {20, 5, 20}, {0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.winReward) + " row " + std::to_string(c.rowIndex));
    EXPECT_EQ(ResultPage::ComputeReward(c.winReward, c.rowIndex, 6), c.expected);
  }
}

class ResultPageTest : public GamePagesFixture {
 protected:
  void Win(int rowIndex, float time = 42.0f) { Finish(true, rowIndex, time); }
  void Lose() { Finish(false, 0, 80.0f); }
  void Finish(bool won, int rowIndex, float time) {
    // Builds only when no menu exists yet, so a test can call Build() first and set statistics
    // that the round then changes.
    if (menuObject.Get() == nullptr) Build();
    result->Show("answer", won, rowIndex, 6, time);
    // The longest reveal, that of a win, takes 2.25 s.
    Run(2.5);  // the whole reveal
  }
  // Continue, the count-up and the closing step.
  void Collect() {
    result->Continue();
    // Reads the full reward even though the count-up has begun, because that works on a copy. For
    // 14 gems this runs 2.9 s: 1.4 s of counting, 1 s of closing and some slack.
    Run(result->RewardGems() * 0.1 + 1.5);
  }
  static bool Active(const Engine::Ref<Engine::SceneObject>& o) { return o->ActiveSelf(); }
};

TEST_F(ResultPageTest, AWinRecordsTheRoundRevealsItInStagesAndPaysOneGemATenthOfASecond) {
  Build();
  Stats().SetCurrentStreak(2);
  Stats().SetMaxStreak(2);
  result->Show("answer", true, 2, 6, 42.0f);
  // No time has passed since Show, so the statistics, the pending gems and the reward text must
  // all be set within the call itself.
  EXPECT_EQ(Stats().Win(), 1);
  EXPECT_EQ(Stats().CurrentStreak(), 3);
  EXPECT_EQ(Stats().MaxStreak(), 3);
  EXPECT_EQ(Stats().BestTime(), 42.0f) << "from -1, the round's time";
  EXPECT_EQ(Stats().Rows(), (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(Db().PendingReward(), 14) << "kept until counted in";
  EXPECT_EQ(result->Reward->text(), "14");
  EXPECT_FALSE(result->AllowBack());

  // Short of the 0.5 s after which the title appears, while the win objects and the sound come at
  // the start of the reveal.
  Run(0.2);
  ASSERT_EQ(Top(), result);
  EXPECT_TRUE(Active(result->WonObject));
  EXPECT_TRUE(Active(result->DoubleButton));
  EXPECT_FALSE(Active(result->TitleObject));
  EXPECT_FALSE(Active(result->RewardObject));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Win"}));
  EXPECT_EQ(::SaveGame::LastState(), nullptr) << "the round is over";
  Run(2.3);
  EXPECT_TRUE(Active(result->TitleObject));
  EXPECT_TRUE(Active(result->WordObject));
  EXPECT_TRUE(Active(result->RewardObject));
  EXPECT_TRUE(Active(result->ContinueObject));
  EXPECT_FALSE(Active(result->AnswerOptions));
  EXPECT_TRUE(result->Time->gameObject().ActiveSelf());
  EXPECT_EQ(result->Word->text(), "answer");
  EXPECT_EQ(result->Button->text(), Texts::RESULT_BTN_GetReward());
  EXPECT_TRUE(result->ContinueButton->interactable());

  const std::uint32_t before = Gems();
  result->Continue();
  EXPECT_FALSE(result->ContinueButton->interactable());
  EXPECT_EQ(Gems(), before + 1) << "the first gem at once";
  EXPECT_EQ(result->Reward->text(), "13");
  Step(0.1001);  // a tenth of a second on the clock, past the float 0.1f of the wait
  EXPECT_EQ(Gems(), before + 2);
  // Two gems are in by now; twelve more steps bring the remaining twelve.
  for (int i = 2; i < 14; ++i) Step(0.1001);
  EXPECT_EQ(Gems(), before + 14);
  EXPECT_EQ(CountSounds("GemCounter"), 14);
  EXPECT_FALSE(Active(result->Out));
  // The count-up also waits after its last gem, so Out appears one step later.
  Step(0.1001);
  EXPECT_TRUE(Active(result->Out));
  // Out stays for 0.8 s and the scheduler adds 0.2 s, so 0.7 s is still too early and 1.2 s is
  // enough.
  Run(0.7);
  EXPECT_EQ(Top(), result) << "the page leaves 1 s after the count-up";
  Run(0.5);
  EXPECT_NE(Top(), result);
  EXPECT_TRUE(result->AllowBack());
  EXPECT_EQ(Db().PendingReward(), 0);
}

TEST_F(ResultPageTest, TheBestTimeKeepsTheFastestRound) {
  Build();
  struct Case {
    float time, best;
  };
  // Rounds follow one another without running the clock. 70 must not replace 50, while 30 must.
  for (const Case& c : std::vector<Case>{{50.0f, 50.0f}, {70.0f, 50.0f}, {30.0f, 30.0f}}) {
    result->Show("answer", true, 0, 6, c.time);
    EXPECT_EQ(Stats().BestTime(), c.best) << c.time;
  }
}

TEST_F(ResultPageTest, ADoubledRewardAfterACompletedAdIsDoubledOnceAndCountedIn) {
  auto& fake = UseAds();
  Win(2);
  EXPECT_EQ(fake.Calls, (std::vector<std::string>{"zone 4"})) << "the double zone loads while the page is read";
  result->DoubleGemByVideo();
  fake.End(false);
  EXPECT_EQ(result->RewardGems(), 14) << "an ad not completed changes nothing";
  result->DoubleGemByVideo();
  fake.End(true);
  EXPECT_EQ(result->RewardGems(), 28);
  EXPECT_EQ(result->Reward->text(), "28");
  EXPECT_FALSE(Active(result->DoubleButton));
  result->DoubleGem();
  EXPECT_EQ(result->RewardGems(), 28) << "once only";
  // The first entry is the preparation at the end of the reveal; each of the two showings then
  // adds its zone and the kind of ad, whether or not it was completed.
  EXPECT_EQ(fake.Calls, (std::vector<std::string>{"zone 4", "zone 4", "rewarded", "zone 4", "rewarded"}));

  const std::uint32_t before = Gems();
  Collect();
  EXPECT_EQ(Gems(), before + 28);
  EXPECT_EQ(CountSounds("GemCounter"), 28);
}

TEST_F(ResultPageTest, ALossResetsTheStreakAndOffersTheAnswer) {
  Build();
  Stats().SetCurrentStreak(4);
  Stats().SetMaxStreak(4);
  const std::uint32_t before = Gems();
  Lose();
  EXPECT_EQ(Stats().CurrentStreak(), 0);
  EXPECT_EQ(Stats().MaxStreak(), 4);
  EXPECT_EQ(Stats().Lose(), 1);
  EXPECT_EQ(Stats().Win(), 0);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Lose"}));
  EXPECT_EQ(result->Word->text(), "?");
  EXPECT_EQ(result->Reward->text(), "");
  EXPECT_EQ(result->AnswerCost->text(), "4");
  EXPECT_EQ(result->Button->text(), Texts::RESULT_BTN_Continue());
  EXPECT_TRUE(Active(result->LoseObject));
  EXPECT_TRUE(Active(result->AnswerOptions));
  EXPECT_FALSE(Active(result->DoubleButton));
  EXPECT_FALSE(Active(result->WonObject));
  EXPECT_FALSE(result->Time->gameObject().ActiveSelf());

  // Taken after the reveal, so a difference later can only come from Continue and what follows it.
  // With no gems to count, that is the save at the end of the count-up.
  const std::string saved = Stored();
  Collect();
  EXPECT_EQ(Gems(), before);
  EXPECT_EQ(CountSounds("GemCounter"), 0);
  EXPECT_NE(Stored(), saved) << "continuing saves at once";
}

TEST_F(ResultPageTest, TheAnswerAdIsARewardedVideoSixTimesInTen) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  struct Case {
    float draw;
    bool rewarded;
    const char* zone;
  };
  // 0.6 itself falls on the interstitial side because the draw must be below the chance.
  for (const Case& c : std::vector<Case>{{0.0f, true, "zone 2"}, {0.59f, true, "zone 2"}, {0.6f, false, "zone 3"}}) {
    SCOPED_TRACE(c.draw);
    auto& fake = UseAds();
    // Scripted before the loss, since the page draws at the end of its reveal.
    random->Values({c.draw});
    Lose();
    EXPECT_EQ(result->RewardedVideo(), c.rewarded);
    result->ShowAnswerByVideo();
    // The zone appears twice, once when prepared and once when shown, which proves that both use
    // the same draw.
    EXPECT_EQ(fake.Calls,
              (std::vector<std::string>{c.zone, c.zone, c.rewarded ? "rewarded" : "interstitial"}));
    fake.End(false);
    EXPECT_EQ(result->Word->text(), "?") << "an ad not completed shows nothing";
    result->ShowAnswerByVideo();
    fake.End(true);
    EXPECT_EQ(result->Word->text(), "answer");
    // Closes the page, so that the next loss shows it anew and draws again.
    Collect();
  }
}

TEST_F(ResultPageTest, TheAnswerForGems) {
  Lose();
  // One gem short of the default price of 4.
  SetGems(3);
  result->ShowAnswerByCost();
  EXPECT_EQ(result->Word->text(), "?");
  EXPECT_EQ(Gems(), 3u);
  Run(0.2);
  EXPECT_EQ(TopDialog(), ask) << "the low-gem prompt";
  EXPECT_EQ(askTitle->text(), Texts::TITLE_LowGem());

  SetGems(4);
  result->ShowAnswerByCost();
  EXPECT_EQ(result->Word->text(), "answer");
  EXPECT_EQ(Gems(), 0u) << "the exact price";
  // The balance is now 0, so the check for a shown answer has to come before the one for the
  // price.
  result->ShowAnswerByCost();
  EXPECT_EQ(Gems(), 0u) << "an answer shown is not sold again";
}

TEST_F(ResultPageTest, WithoutAMediationTheAdButtonsDoNothing) {
  Lose();
  result->ShowAnswerByVideo();
  result->DoubleGemByVideo();
  EXPECT_EQ(result->Word->text(), "?");
  EXPECT_EQ(result->RewardGems(), 0);
}

TEST_F(ResultPageTest, TheBackKeyCannotLeaveBeforeTheClosingStep) {
  Win(0);
  // The manager's own Back must be refused as long as AllowBack() is false.
  menu->Back();
  Run(0.2);
  EXPECT_EQ(Top(), result);
  Collect();
  EXPECT_EQ(Top(), start);
}

TEST_F(ResultPageTest, TheRatePromptOrTheStatisticsPageFollows) {
  struct Case {
    bool rated;
    int streakBefore;  // the win adds one
    int level;
    const char* follows;  // "rate", "statistics" or "start"
  };
  // The streak is one higher when judged: 5 becomes 6 and asks, 4 becomes 5 and does not. With 11
  // and level 10 both conditions hold and the rate dialog wins; a player who has rated gets the
  // statistics page instead.
  for (const Case& c : std::vector<Case>{{false, 5, 1, "rate"},
                                         {false, 11, 10, "rate"},
                                         {false, 4, 1, "start"},
                                         {false, 6, 1, "start"},
                                         {true, 5, 10, "statistics"},
                                         {true, 0, 3, "start"},
                                         {true, 0, 4, "start"},
                                         {true, 0, 5, "statistics"},
                                         {false, 0, 15, "statistics"}}) {
    SCOPED_TRACE(std::to_string(c.rated) + " " + std::to_string(c.streakBefore) + " " + std::to_string(c.level));
    Build();
    ::SaveGame::My()->SetIsRated(c.rated);
    Stats().SetCurrentStreak(c.streakBefore);
    Db().SetGameLevel(c.level);
    // The last row pays the plain 10 gems, which keeps each count-up short.
    Win(5);
    Collect();
    Run(0.5);
    const std::string follows = TopDialog() == rate ? "rate" : Top() == statistics ? "statistics" : Top() == start ? "start" : "?";
    EXPECT_EQ(follows, c.follows);
    if (follows == "statistics") {
      EXPECT_FALSE(start->Content->ActiveSelf()) << "the start page's content waits 3 s";
    }
    // Each case starts from a fresh launch, so no open page or dialog carries over.
    Kill();
    Launch();
  }
}

TEST_F(ResultPageTest, ARewardNotYetCountedInIsCreditedAtTheNextStart) {
  // Covers a kill before Continue and one in the middle of the count-up, when 5 of 16 gems are
  // paid and 11 are pending.
  for (int counted : {0, 5}) {
    SCOPED_TRACE(counted);
    Build();
    const std::uint32_t before = Gems();
    Win(0);  // 16 gems
    if (counted > 0) {
      result->Continue();
      // The first gem comes at once and the fifth after 0.4 s, so 0.45 s stops between the fifth
      // and the sixth.
      Run(counted * 0.1 - 0.05);
      ASSERT_EQ(Gems(), before + static_cast<std::uint32_t>(counted));
    }
    GameSaver::SaveNow(false);  // the autosave tick before the kill
    Kill();
    Launch();
    EXPECT_EQ(Gems(), before + 16);
    EXPECT_EQ(Db().PendingReward(), 0);
    // A second restart would pay again if the first had left the pending amount in place.
    Kill();
    Launch();
    EXPECT_EQ(Gems(), before + 16) << "credited once";
    Kill();
  }
}

TEST_F(ResultPageTest, AKillRightAfterTheWinKeepsTheReward) {
  Build();
  const std::uint32_t before = Gems();
  Win(0);
  // Unlike the test above, nothing is saved by hand here, so the reward and the win survive only
  // through the save inside Show.
  Kill();  // no autosave ran since the win
  Launch();
  EXPECT_EQ(Gems(), before + 16);
  EXPECT_EQ(Stats().Win(), 1);
}

}  // namespace

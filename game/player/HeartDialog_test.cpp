/*
 * Opens the lives dialog at chosen heart counts and checks its buttons, texts, gem purchase and ad
 * reward. The fixture supplies the running game, and a fake ad service records the calls and ends
 * an ad on demand. Actions are followed by a step or a short run, because the dialog learns of a
 * new count through its watch and closing takes time.
 */
#include "game/player/HeartDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/Format.h"
#include "game/pages/Texts.h"
#include "game/testing/GamePagesTestSupport.h"

namespace {

using Tarvo::Framework::Format;

using HeartDialogTest = GameTesting::HeartDialogFixture;

TEST_F(HeartDialogTest, TheDialogsButtonsFollowTheCount) {
  struct Case {
    int hearts;
    const char* buttons;
  };
  for (const Case& c : std::vector<Case>{{5, "- -"}, {3, "movie -"}, {0, "movie refill"}}) {
    SCOPED_TRACE(c.hearts);
    OpenDialog(c.hearts);
    EXPECT_EQ(Buttons(), c.buttons);
    EXPECT_EQ(heartDialog->RefillCountText->text(), "\u00D7" + Format::Convert(5)) << "whatever the count";
    EXPECT_EQ(heartDialog->RefillPriceText->text(), Format::Convert(100));
    heartDialog->Back();
    // Gives the dialog time to close before the next case opens it again.
    Run(0.3);
  }
}

TEST_F(HeartDialogTest, RefillingAllTakes100GemsOrOpensTheLowGemPrompt) {
  OpenDialog(0);
  SetGems(99);
  heartDialog->RefillAll();
  Run(0.5);
  EXPECT_EQ(TheHearts().Count(), 0);
  EXPECT_EQ(Gems(), 99u);
  EXPECT_EQ(TopDialog(), ask) << "the lives dialog closed, the prompt opened";
  EXPECT_EQ(askTitle->text(), Texts::TITLE_LowGem());
  ask->Back();
  Run(0.3);

  OpenDialog(0);
  SetGems(100);
  heartDialog->RefillAll();
  // One frame is enough for the watch to see 0 become 5 and switch both buttons off.
  Step();
  EXPECT_EQ(TheHearts().Count(), 5);
  EXPECT_EQ(Gems(), 0u);
  EXPECT_EQ(Buttons(), "- -");
  EXPECT_EQ(TopDialog(), heartDialog);
}

TEST_F(HeartDialogTest, AWatchedAdGivesOneHeart) {
  auto& fake = UseAds();
  OpenDialog(4);
  EXPECT_EQ(fake.Calls, (std::vector<std::string>{"zone 0"})) << "the heart zone loads while the dialog is open";
  heartDialog->ShowMovie();
  heartDialog->ShowMovie();  // an ad already showing: nothing
  fake.End(false);
  EXPECT_EQ(TheHearts().Count(), 4) << "an ad not completed gives nothing";
  heartDialog->ShowMovie();
  fake.End(true);
  Step();
  EXPECT_EQ(TheHearts().Count(), 5);
  EXPECT_EQ(Buttons(), "- -");
  // The first entry comes from opening the dialog; the two accepted presses account for the two
  // pairs of zone and rewarded.
  EXPECT_EQ(fake.Calls, (std::vector<std::string>{"zone 0", "zone 0", "rewarded", "zone 0", "rewarded"}));
}

TEST_F(HeartDialogTest, WithoutAMediationTheAdButtonDoesNothing) {
  OpenDialog(2);
  heartDialog->ShowMovie();
  Step();
  EXPECT_EQ(TheHearts().Count(), 2);
}

}  // namespace

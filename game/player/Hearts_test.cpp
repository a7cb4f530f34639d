#include "game/player/Hearts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/Format.h"
#include "game/pages/Texts.h"
#include "game/testing/GamePagesTestSupport.h"

namespace {

using Tarvo::Framework::Format;

class HeartsTest : public GameTesting::GamePagesFixture {
 protected:
  void OpenDialog(int hearts) {
    if (menuObject.Get() == nullptr) Build();
    TheHearts().SetCount(hearts);
    menu->Show(heartDialog);
    Run(0.3);
    ASSERT_EQ(TopDialog(), heartDialog);
  }
  std::string Buttons() const {
    return std::string(heartDialog->MovieButton->interactable() ? "movie" : "-") + " " +
           (heartDialog->RefillButton->interactable() ? "refill" : "-");
  }
};

TEST_F(HeartsTest, ANewSaveHasFiveHearts) {
  Launch();
  EXPECT_EQ(TheHearts().Count(), 5);
  EXPECT_TRUE(TheHearts().IsFull());
  EXPECT_EQ(TheHearts().RefillAllPrice().Count, 100);
  EXPECT_EQ(TheHearts().RefillDuration(), 10);
}

TEST_F(HeartsTest, TheDialogsButtonsFollowTheCount) {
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
    Run(0.3);
  }
}

TEST_F(HeartsTest, RefillingAllTakes100GemsOrOpensTheLowGemPrompt) {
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
  Step();
  EXPECT_EQ(TheHearts().Count(), 5);
  EXPECT_EQ(Gems(), 0u);
  EXPECT_EQ(Buttons(), "- -");
  EXPECT_EQ(TopDialog(), heartDialog);
}

TEST_F(HeartsTest, AWatchedAdGivesOneHeart) {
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
  EXPECT_EQ(fake.Calls, (std::vector<std::string>{"zone 0", "zone 0", "rewarded", "zone 0", "rewarded"}));
}

TEST_F(HeartsTest, WithoutAMediationTheAdButtonDoesNothing) {
  OpenDialog(2);
  heartDialog->ShowMovie();
  Step();
  EXPECT_EQ(TheHearts().Count(), 2);
}

TEST_F(HeartsTest, AHeartEveryTenMinutesUpToFiveAlsoWhileClosed) {
  OpenDialog(5);
  Engine::SceneObject& display = Child("Display", *menuObject);
  display.SetActive(false);
  display.AddComponent<HeartWatch>();
  HeartsUI& ui = display.AddComponent<HeartsUI>();
  ui.Count = &NewText("Count", display);
  display.SetActive(true);
  Step();
  EXPECT_EQ(ui.Count->text(), Format::Convert(5));

  TheHearts().Use();
  TheHearts().Use();
  Step();
  EXPECT_EQ(ui.Count->text(), Format::Convert(3));
  EXPECT_NEAR(heartDialog->Timer->TimeLeft(), 600.0f, 1.5f);
  PassSeconds(599);
  EXPECT_EQ(TheHearts().Count(), 3);
  PassSeconds(2);
  EXPECT_EQ(TheHearts().Count(), 4) << "the task adds one heart";
  EXPECT_EQ(ui.Count->text(), Format::Convert(4)) << "every display follows within a frame";
  EXPECT_NEAR(heartDialog->Timer->TimeLeft(), 600.0f, 1.5f) << "the dialog's countdown too";

  for (int i = 0; i < 3; ++i) TheHearts().Use();
  GameSaver::SaveNow(false);
  Kill();
  Away(1200.0);  // closed for twenty minutes
  Launch();
  EXPECT_EQ(TheHearts().Count(), 3) << "one heart per ten minutes while closed";
  GameSaver::SaveNow(false);
  Kill();
  Away(3600.0);
  Launch();
  EXPECT_EQ(TheHearts().Count(), 5) << "never more than five";
}

TEST_F(HeartsTest, TheWatcherStartsFromZero) {
  Launch();
  for (const auto& [count, raised] : std::vector<std::pair<int, std::vector<int>>>{{0, {}}, {3, {3}}}) {
    SCOPED_TRACE(count);
    TheHearts().SetCount(count);
    auto object = Engine::SceneObject::Create("Watch");
    object->SetActive(false);
    HeartWatch& watch = object->AddComponent<HeartWatch>();
    std::vector<int> seen;
    watch.Changed.Add([&](int n) { seen.push_back(n); });
    object->SetActive(true);
    Step();
    Step();
    EXPECT_EQ(seen, raised);
    TheHearts().Use();
    Step();
    if (count > 0) {
      EXPECT_EQ(seen.back(), count - 1);
    }
    Engine::Destroy(object.Get());
    Step();
  }
}

}  // namespace

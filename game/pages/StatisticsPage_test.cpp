/*
 * Builds a statistics page by hand, with five texts and six bars, and checks what it shows for
 * known statistics. The page object stays inactive while it is wired, because activating it is
 * what triggers the refresh. Open launches a profile, fills in its statistics and only then
 * activates the page; the test without a profile skips Open and activates it directly.
 */
#include "game/pages/StatisticsPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/UserData.h"
#include "game/testing/GameTestSupport.h"

namespace {

Engine::UI::Text& NewText(const std::string& name, Engine::SceneObject& parent) {
  auto object = Engine::SceneObject::Create(name, &parent);
  // The rect transform is needed because SetData moves the anchor of the count label and reads it
  // through this component.
  object->AddComponent<Engine::UI::RectTransform>();
  return object->AddComponent<Engine::UI::Text>();
}

class StatisticsPageTest : public GameTesting::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    UseLanguages();
    pageObject = Engine::SceneObject::Create("Statistics");
    // Left inactive so that the page isn't refreshed before its texts, bars and statistics are in
    // place.
    pageObject->SetActive(false);
    pageObject->AddComponent<Engine::UI::RectTransform>();
    page = &pageObject->AddComponent<StatisticsPage>();
    page->Played = &NewText("Played", *pageObject);
    page->WinPercent = &NewText("WinPercent", *pageObject);
    page->CurrentStreak = &NewText("CurrentStreak", *pageObject);
    page->MaxStreak = &NewText("MaxStreak", *pageObject);
    page->BestTime = &NewText("BestTime", *pageObject);
    for (int i = 0; i < 6; ++i) {
      auto bar = Engine::SceneObject::Create("Bar" + std::to_string(i), pageObject.Get());
      bar->AddComponent<Engine::UI::RectTransform>();
      auto& row = bar->AddComponent<DistributionRow>();
      row.Number = &NewText("Number", *bar);
      row.Count = &NewText("Count", *bar);
      auto fill = Engine::SceneObject::Create("Fill", bar.Get());
      // The vertical anchor of 0.2 differs from the default 0 that SetData starts from, so a test
      // can tell that the fill's own value was kept and copied to the label.
      fill->AddComponent<Engine::UI::RectTransform>().SetAnchorMin({0.0f, 0.2f});
      row.Fill = &fill->AddComponent<Engine::UI::Image>();
      page->Rows.emplace_back(&row);
    }
  }
  // A profile with these statistics, then the page enabled.
  void Open(int win, int lose, std::vector<std::int32_t> rows, float best = -1.0f) {
    UseSaveKey("k");
    LaunchSaveGame();
    // The profile's data exists only after the launch above, and the reference writes straight
    // into the statistics the page will read.
    UserData::Statistics& s = *::SaveGame::My()->Data()->Stats();
    s.SetWin(win);
    s.SetLose(lose);
    s.SetRows(std::move(rows));
    s.SetBestTime(best);
    s.SetCurrentStreak(2);
    s.SetMaxStreak(4);
    // Activation comes last because the page reads the statistics once, when enabled.
    pageObject->SetActive(true);
  }
  DistributionRow& Bar(int i) { return *page->Rows[static_cast<std::size_t>(i)].Get(); }
  static Engine::Vector2 Anchor(Engine::Component* c) { return c->GetComponent<Engine::UI::RectTransform>()->anchorMin(); }

  Engine::Ref<Engine::SceneObject> pageObject;
  StatisticsPage* page = nullptr;
};

TEST(WinPercent, RoundsHalfToEvenInSinglePrecision) {
  const struct {
    // The cases include both halves, 37.5 going up to 38 and 12.5 going down to 12, plus zero
    // played rounds and a full 100 percent.
    int win, played, shown;
  } cases[] = {{3, 8, 38}, {1, 8, 12}, {1, 3, 33}, {0, 0, 0}, {5, 5, 100}, {0, 4, 0}, {2, 3, 67}};
  for (const auto& c : cases) EXPECT_EQ(StatisticsPage::WinPercentOf(c.win, c.played), c.shown) << c.win << "/" << c.played;
}

TEST_F(StatisticsPageTest, ShowsTheNumbersAndBarsScaledToTheWins) {
  // 4 wins and 4 losses make 8 rounds and 50 percent. The third row holds 2 of the 4 wins, a share
  // of 0.5, so its fill starts at 0.5 * 0.92 = 0.46 and its count at 0.01 + 0.25 * 0.5 = 0.135.
  Open(4, 4, {0, 1, 2, 1, 0, 0}, 75.0f);
  EXPECT_EQ(page->Played->text(), "8");
  EXPECT_EQ(page->WinPercent->text(), "50");
  EXPECT_EQ(page->CurrentStreak->text(), "2");
  EXPECT_EQ(page->MaxStreak->text(), "4");
  EXPECT_EQ(page->BestTime->text(), Tarvo::Framework::Format::TimeDigital(75.0, false, true, false));

  DistributionRow& third = Bar(2);
  EXPECT_EQ(third.Number->text(), "3");
  EXPECT_EQ(third.Count->text(), "2");
  EXPECT_NEAR(Anchor(third.Fill.Get()).x, 0.46f, 1e-6f);
  EXPECT_FLOAT_EQ(Anchor(third.Fill.Get()).y, 0.2f) << "y is kept";
  EXPECT_NEAR(Anchor(third.Count.Get()).x, 0.135f, 1e-6f);
  EXPECT_FLOAT_EQ(Anchor(third.Count.Get()).y, 0.2f);
  EXPECT_NEAR(Anchor(Bar(0).Fill.Get()).x, 0.92f, 1e-6f) << "a share of 0 leaves the stub";
  EXPECT_EQ(Bar(5).Number->text(), "6");
}

TEST_F(StatisticsPageTest, ABestTimeOfMinusOneShowsZeroTimeAndADistributionOfAnotherLengthShowsEmptyBars) {
  // Three rows against six bars forces the empty bars, and the default best time of -1 is used; 1
  // win of 3 rounds still shows 33.
  Open(1, 2, {1, 0, 0});
  EXPECT_EQ(page->BestTime->text(), Tarvo::Framework::Format::TimeDigital(0.0, false, true, false));
  EXPECT_EQ(page->WinPercent->text(), "33");
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Bar(i).Number->text(), "0");
    EXPECT_EQ(Bar(i).Count->text(), "0");
  }
}

TEST_F(StatisticsPageTest, WithoutAProfileItShowsZeros) {
  // No save game was launched, so the page finds no profile and takes its empty path.
  pageObject->SetActive(true);
  for (Engine::UI::Text* t : {page->Played.Get(), page->WinPercent.Get(), page->CurrentStreak.Get(), page->MaxStreak.Get()}) {
    EXPECT_EQ(t->text(), "0");
  }
  EXPECT_EQ(page->BestTime->text(), Tarvo::Framework::Format::TimeDigital(0.0, false, true, false));
  EXPECT_NEAR(Anchor(Bar(3).Fill.Get()).x, 0.92f, 1e-6f);
}

}  // namespace

/*
 * Checks the heart counter's limits, its refill over time and the watch that reports changes. Time
 * is moved by the fixture, either while the game runs or between a Kill and the next Launch, with
 * a save before the Kill so the count survives.
 */
#include "game/player/Hearts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/Format.h"
#include "game/pages/Texts.h"
#include "game/testing/GamePagesTestSupport.h"

namespace {

using Tarvo::Framework::Format;

using HeartsTest = GameTesting::HeartDialogFixture;

TEST_F(HeartsTest, ANewSaveHasFiveHearts) {
  Launch();
  EXPECT_EQ(TheHearts().Count(), 5);
  EXPECT_TRUE(TheHearts().IsFull());
  EXPECT_EQ(TheHearts().RefillAllPrice().Count, 100);
  EXPECT_EQ(TheHearts().RefillDuration(), 10);
}

TEST_F(HeartsTest, AHeartEveryTenMinutesUpToFiveAlsoWhileClosed) {
  OpenDialog(5);
  Engine::SceneObject& display = Child("Display", *menuObject);
  // Inactive while it is built, so HeartsUI finds the watch and has its text by the time it wakes.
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
  // 599 seconds stay just short of the 600 a heart takes; the next 2 pass it.
  PassSeconds(599);
  EXPECT_EQ(TheHearts().Count(), 3);
  PassSeconds(2);
  EXPECT_EQ(TheHearts().Count(), 4) << "the task adds one heart";
  EXPECT_EQ(ui.Count->text(), Format::Convert(4)) << "every display follows within a frame";
  EXPECT_NEAR(heartDialog->Timer->TimeLeft(), 600.0f, 1.5f) << "the dialog's countdown too";

  // 4 hearts less 3 leave 1, and 1200 seconds add 2, giving 3. The later 3600 seconds would add 6
  // but stop at the maximum of 5.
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
    // Added before the object is activated, so the raise from the watch's Start is caught too.
    watch.Changed.Add([&](int n) { seen.push_back(n); });
    object->SetActive(true);
    Step();
    Step();
    EXPECT_EQ(seen, raised);
    TheHearts().Use();
    Step();
    // In the case of 0 the list is expected to be empty, and back() on an empty vector is
    // undefined.
    if (count > 0) {
      EXPECT_EQ(seen.back(), count - 1);
    }
    Engine::Destroy(object.Get());
    Step();
  }
}

}  // namespace

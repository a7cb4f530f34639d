// The numbers a save or the editor hands the game's pages, fed the hostile values:
// a saved round's chronometer and row count, a finished round's row index, row
// count and time. Frames stay short, poses stay finite, and nothing that is
// stored (the best time, the reward kept for the count-up) turns into nonsense.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HostileValues.h"
#include "game/pages/ResultPage.h"
#include "game/round/GamePage.h"
#include "game/round/GameState.h"
#include "game/startup/SaveGame.h"
#include "game/testing/GamePageTestSupport.h"
#include "game/testing/GamePagesTestSupport.h"

namespace {

using Engine::Testing::Hostile;
using Engine::Testing::StepWatched;
using namespace GameTesting::Round;

void ExpectFiniteTree(Engine::Transform& t, const std::string& label) {
  EXPECT_TRUE(Engine::Testing::IsFinite(t)) << label << ": " << t.gameObject().Name();
  for (int i = 0; i < t.childCount(); ++i) ExpectFiniteTree(*t.GetChild(i), label);
}

// A saved round whose chronometer holds a hostile time: the page opens on it,
// plays its start-up and a guess without a long frame, and saves a sane time.
class HostileRoundTime : public GamePageTest, public ::testing::WithParamInterface<Hostile<float>> {};

TEST_P(HostileRoundTime, OpensPlaysAndSavesASaneTime) {
  const Hostile<float>& v = GetParam();
  const std::string label = std::string("saved round time = ") + v.name;
  SaveRound(Plain(kTarget), {Spell(kNone), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, "",
            {}, v.value);
  Build();
  menu->Show(page);
  StepWatched(*this, label, 216);
  ASSERT_EQ(menu->TopPage(), page) << label;
  Type(kSome);
  page->Submit();
  StepWatched(*this, label, 102);
  ExpectFiniteTree(menuObject->transform(), label);
  ASSERT_NE(Saved(), nullptr) << label;
  EXPECT_TRUE(std::isfinite(Saved()->Time()) && Saved()->Time() >= 0.0f) << label << ": " << Saved()->Time();
}

INSTANTIATE_TEST_SUITE_P(Values, HostileRoundTime, ::testing::ValuesIn(Engine::Testing::HostileFloats()),
                         [](const auto& info) { return std::string("V") + std::to_string(info.index); });

// A saved round with more or fewer rows than the board: the page opens and plays.
class HostileRoundRows : public GamePageTest, public ::testing::WithParamInterface<int> {};

TEST_P(HostileRoundRows, OpensAndPlays) {
  const std::string label = "saved rows = " + std::to_string(GetParam());
  SaveRound(Plain(kTarget), GameState::Rows(static_cast<std::size_t>(GetParam()), Spell(kNone)), "", {}, 1.0f);
  Build();
  menu->Show(page);
  StepWatched(*this, label, 216);
  Type(kSome);
  page->Submit();
  StepWatched(*this, label, 102);
  ExpectFiniteTree(menuObject->transform(), label);
}

INSTANTIATE_TEST_SUITE_P(Counts, HostileRoundRows, ::testing::Values(0, 1, 5, 7, 100, 10000));

// A finished round handed to the result page with hostile numbers: the reveal
// and the count-up run, the reward stays a sane count, the best time finite.
struct OutcomeCase {
  std::string name;
  bool won;
  int rowIndex;
  int rowCount;
  float time;
};

std::vector<OutcomeCase> OutcomeCases() {
  std::vector<OutcomeCase> cases;
  for (bool won : {true, false}) {
    const std::string outcome = won ? " (won)" : " (lost)";
    for (const Hostile<int>& v : Engine::Testing::HostileInts()) {
      cases.push_back({std::string("rowIndex = ") + v.name + outcome, won, v.value, 6, 42.0f});
      cases.push_back({std::string("rowCount = ") + v.name + outcome, won, 2, v.value, 42.0f});
      cases.push_back({std::string("rowIndex = rowCount = ") + v.name + outcome, won, v.value, v.value, 42.0f});
    }
    for (const Hostile<float>& v : Engine::Testing::HostileFloats()) {
      cases.push_back({std::string("time = ") + v.name + outcome, won, 2, 6, v.value});
    }
    cases.push_back({"rowIndex = INT_MIN, rowCount = INT_MAX" + outcome, won, INT_MIN, INT_MAX, 42.0f});
    cases.push_back({"rowIndex = INT_MAX, rowCount = INT_MIN" + outcome, won, INT_MAX, INT_MIN, 42.0f});
  }
  return cases;
}

class HostileOutcome : public GameTesting::GamePagesFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HostileOutcome, RevealsCountsUpAndKeepsSaneRecords) {
  const OutcomeCase& c = GetParam();
  Build();
  const float bestBefore = Stats().BestTime();
  result->Show("answer", c.won, c.rowIndex, c.rowCount, c.time);
  StepWatched(*this, c.name, 150);
  result->Continue();
  StepWatched(*this, c.name, 60);
  ExpectFiniteTree(menuObject->transform(), c.name);
  EXPECT_GE(result->RewardGems(), 0) << c.name;
  EXPECT_GE(Db().PendingReward(), 0) << c.name;
  const float best = Stats().BestTime();
  EXPECT_TRUE(std::isfinite(best)) << c.name << ": best time " << best;
  if (!(std::isfinite(c.time) && c.time > 0.0f)) {
    EXPECT_EQ(best, bestBefore) << c.name << ": kept";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileOutcome, ::testing::ValuesIn(OutcomeCases()),
                         [](const auto& info) { return std::string("C") + std::to_string(info.index); });

// The reward of a win saturates instead of overflowing, whatever the settings.
TEST(HostileReward, SaturatesAndNeverFallsBelowTheWinReward) {
  for (const Hostile<int>& reward : Engine::Testing::HostileInts()) {
    for (const Hostile<int>& rows : Engine::Testing::HostileInts()) {
      for (const Hostile<int>& index : Engine::Testing::HostileInts()) {
        const int r = ResultPage::ComputeReward(reward.value, index.value, rows.value);
        EXPECT_GE(r, reward.value) << reward.name << " " << index.name << " of " << rows.name;
      }
    }
  }
}

}  // namespace

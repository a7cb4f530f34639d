/*
 * Checks the level curves and the gem formula against values worked out by hand. The curve tests
 * ask in both directions, value from level and level from value, with the precalculated table and
 * without it. The gem tests cover the segment borders, then durations and settings at the limits
 * of their types.
 */
#include "base/modules/ValueCurves.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework {
namespace {

using Modules::CurveSamples;
using Modules::GemFormula;
using Modules::LinearCurve;

class ValueCurvesTest : public Engine::Testing::EngineFixture {
 protected:
  template <class T>
  T& Make() {
    return Engine::SceneObject::Create("Curve")->AddComponent<T>();
  }
};

TEST_F(ValueCurvesTest, LinearCurveLevelsAndValues) {
  auto& curve = Make<LinearCurve>();
  struct Case {
    int level;
    double value;
  };
  // The ranges add up: 199 * 5 = 995, then 100 * 8 gives 1795 at level 299 and 100 * 15 gives 3295
  // at 399. Level 500 continues the last range for 101 levels, 3295 + 1515 = 4810.
  for (const Case& c : {Case{1, 5}, Case{199, 995}, Case{200, 1003}, Case{300, 1810}, Case{500, 4810}}) {
    EXPECT_DOUBLE_EQ(curve.GetMaxValueOfLevel(c.level), c.value) << c.level;
  }
  curve.PreCalculate(10);
  EXPECT_EQ(curve.LevelOfValue(5), 2) << "the end of a level belongs to the next";
  EXPECT_EQ(curve.LevelOfValue(4), 1);
  EXPECT_EQ(curve.LevelOfValue(0), 0);
  float p = -1;
  // Level 2 runs from 5 to 10, so 7 is (7 - 5) / (10 - 5) = 0.4 of the way through.
  EXPECT_EQ(curve.LevelOfValue(7, p), 2);
  EXPECT_FLOAT_EQ(p, 0.4f);
  EXPECT_EQ(curve.LevelOfValue(1000), 200) << "above the table: the ranges' own rule";
  EXPECT_EQ(curve.Thresholds(), (std::vector<int>{199, 299, 399}));

  // With Step 1 and StepPlus 2, d levels add d * (d + 1) + d. The table still holds the earlier
  // ranges, so the checks below call the curve's own rule directly.
  curve.Levels = {{10, 1, 2}};
  for (const Case& c : {Case{1, 3}, Case{2, 8}, Case{3, 15}}) EXPECT_DOUBLE_EQ(curve.GetMaxValueOfLevel(c.level), c.value);
  // Unlike the table lookup, this search counts the end value 8 as still in level 2.
  EXPECT_EQ(curve.GetLevelOfValue(8), 2);
  EXPECT_EQ(curve.GetLevelOfValue(9), 3);
}

TEST_F(ValueCurvesTest, SampledCurve) {
  auto& curve = Make<CurveSamples>();
  EXPECT_EQ(curve.Thresholds().size(), 20u);
  EXPECT_EQ(curve.Thresholds().back(), 100);
  curve.Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_NEAR(curve.GetMaxValueOfLevel(50), 500000, 1);
  curve.PreCalculate(100);
  EXPECT_EQ(curve.LevelOfValue(505000), 51);
  // No level reaches 2e6, so the walk stops at its bound, 2 * 100 - 1.
  EXPECT_EQ(curve.GetLevelOfValue(2e6), 199) << "past the end of the curve";
}

TEST_F(ValueCurvesTest, GemFormula) {
  const auto& gems = Make<GemFormula>();
  struct Case {
    float seconds;
    int gems;
  };
  // Partial gems round up: 61 s is 1 s into a segment of 19 gems over 3540 s, a fraction that
  // becomes 1 on top of OneMinite.
  for (const Case& c : {Case{0, 0}, Case{30, 1}, Case{60, 1}, Case{61, 2}, Case{1800, 11}, Case{3600, 20}, Case{2 * 86400, 384},
                        Case{30 * 86400, 2300}}) {
    EXPECT_EQ(gems.GetGem(c.seconds), c.gems) << c.seconds;
  }
}

TEST_F(ValueCurvesTest, GemFormulaSaturatesHugeAndRefusesNonFiniteDurations) {
  auto& gems = Make<GemFormula>();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    float seconds;
    int gems;
  };
  const Case cases[] = {{1e13f, kMax},
                        {std::numeric_limits<float>::max(), kMax},
                        {std::numeric_limits<float>::infinity(), kMax},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {-std::numeric_limits<float>::infinity(), 0},
                        {std::numeric_limits<float>::denorm_min(), 1}};
  for (const Case& c : cases) EXPECT_EQ(gems.GetGem(c.seconds), c.gems) << c.seconds;
  // Settings from the editor at the int limits: their difference does not wrap.
  gems.OneWeek = std::numeric_limits<int>::min();
  gems.OneMonth = kMax;
  EXPECT_EQ(gems.GetGem(60.0f * 86400.0f), kMax);
  // Exactly one week still belongs to the day-to-week segment, so it ends at OneWeek; the loose
  // bound leaves room for float rounding.
  EXPECT_LT(gems.GetGem(604800.0f), -2000000000) << "a week ends at the lowest int, not wrapped around";
}

}  // namespace
}  // namespace Tarvo::Framework

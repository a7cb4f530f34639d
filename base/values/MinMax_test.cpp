/*
 * Checks both range types against worked values: ordinary readings, reversed and empty ranges,
 * angles, rounding, the ends of the int range, and which ends a random pick can reach. The tests
 * use plain TEST cases because no clock is needed.
 */
#include "base/values/MinMax.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace Tarvo::Framework {
namespace {

TEST(MinMax, Readings) {
  const MinMax r(2, 4);
  EXPECT_EQ(r.Delta(), 2.0f);
  EXPECT_EQ(r.Center(), 3.0f);
  struct Row {
    float in, clamp, lerp, inverse;
    int compare;
  };
  // Rows cover a value above, below, on each end, and inside 2..4. InverseLerp stays within 0..1,
  // so 5 and 4.5 both read as 1, while Compare counts both ends as inside.
  const Row rows[] = {
      {5, 4, 4, 1, 1}, {1, 2, 2, 0, -1}, {4, 4, 4, 1, 0}, {2, 2, 2, 0, 0}, {3, 3, 4, 0.5f, 0}, {4.5f, 4, 4, 1, 1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(r.Clamp(row.in), row.clamp) << row.in;
    EXPECT_EQ(r.InverseLerp(row.in), row.inverse) << row.in;
    EXPECT_EQ(r.Compare(row.in), row.compare) << row.in;
  }
  EXPECT_EQ(r.Lerp(0.25f), 2.5f);
  // Factors beyond 0..1 stop at the ends instead of extrapolating.
  EXPECT_EQ(r.Lerp(2), 4.0f);
  EXPECT_EQ(r.Lerp(-1), 2.0f);
  EXPECT_EQ(MinMax(3, 3).InverseLerp(7), 0.0f);
  EXPECT_EQ(MinMax(5, 1).Clamp(0), 5.0f);  // Min above Max: below Min still gives Min
  EXPECT_EQ(MinMax(5, 1).Clamp(3), 5.0f);
  EXPECT_EQ(MinMax(5, 1).Clamp(7), 1.0f);
}

TEST(MinMax, LerpAngleShortWayNotWrapped) {
  EXPECT_FLOAT_EQ(MinMax(350, 10).LerpAngle(0.5f), 360.0f);
  EXPECT_FLOAT_EQ(MinMax(10, 350).LerpAngle(0.5f), 0.0f);
  // A factor of 2 is limited to 1, so the angle stops at 90 and does not reach 180.
  EXPECT_FLOAT_EQ(MinMax(0, 90).LerpAngle(2), 90.0f);
}

TEST(MinMaxInt, LerpRoundsHalvesToEven) {
  struct Row {
    int min, max;
    float t;
    int expected;
  };
  // 0..5 gives 2.5, which rounds to the even 2, while 0..7 gives 3.5, which rounds to the even 4;
  // 2.6 simply goes to the nearest, 3.
  const Row rows[] = {
      {0, 5, 0.5f, 2}, {0, 7, 0.5f, 4}, {0, -5, 0.5f, -2}, {0, 3, 0.5f, 2}, {0, 10, 0.26f, 3}, {0, 10, 1.5f, 10},
      // INT_MAX reads as the float 2^31: the result saturates instead of overflowing.
      {0, std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()},
      {std::numeric_limits<int>::min(), 0, 0, std::numeric_limits<int>::min()},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MinMaxInt(row.min, row.max).Lerp(row.t), row.expected) << row.min << ".." << row.max << " @" << row.t;
  }
}

TEST(MinMaxInt, Readings) {
  const MinMaxInt r(1, 4);
  EXPECT_EQ(r.Center(), 2.5f);
  EXPECT_EQ(r.Clamp(9), 4.0f);
  EXPECT_EQ(r.Clamp(-9), 1.0f);
  EXPECT_EQ(r.Delta(), 3);
  EXPECT_EQ(r.Compare(4), 0);
  EXPECT_EQ(r.Compare(5), 1);
  EXPECT_FLOAT_EQ(r.InverseLerp(2.5f), 0.5f);
  EXPECT_EQ(MinMaxInt(2, 2).InverseLerp(5), 0.0f);
  // Sums and differences past the int range wrap as 32-bit integers do.
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // The true difference is 2^32 - 1, whose 32-bit pattern of all ones reads as -1.
  EXPECT_EQ(MinMaxInt(kMin, kMax).Delta(), -1);
  // The largest int plus 1 wraps to the smallest before it is halved.
  EXPECT_EQ(MinMaxInt(kMax, 1).Center(), static_cast<float>(kMin) * 0.5f);
}

TEST(MinMaxRandom, EndsIncludedOrExcluded) {
  // A fixed seed makes the draws repeat from run to run, so the final set comparison cannot pass
  // or fail by chance.
  Engine::Random::InitState(7);
  std::set<int> ints;
  for (int i = 0; i < 200; ++i) {
    // With Max excluded, 1..2 holds just one value.
    EXPECT_EQ(MinMaxInt(1, 2).Random(), 1);
    ints.insert(MinMaxInt(0, 3).Random());
    const float f = MinMax(2, 4).Random();
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 4.0f);
  }
  // Shows both that 3 is not drawn and that 200 draws reach each of 0, 1 and 2.
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace Tarvo::Framework

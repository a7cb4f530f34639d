#include "engine/math/Saturating.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Saturating, IntegerArithmeticSaturates) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  struct Case { int a, b, sum, product; };
  const Case cases[] = {{kMax, 1, kMax, kMax},   {kMin, -1, kMin, kMax},   {kMax, kMax, kMax, kMax},
                        {kMin, kMax, -1, kMin},   {65536, 65536, 131072, kMax}, {-3, 4, 1, -12}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(Mathf::SaturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
  struct Wide { double in; std::int64_t expected; };
  const Wide wide[] = {{1e300, kMax64}, {-1e300, std::numeric_limits<std::int64_t>::min()},
                       {9223372036854775808.0, kMax64}, {std::numeric_limits<double>::quiet_NaN(), 0},
                       {std::numeric_limits<double>::infinity(), kMax64}, {-42.0, -42}, {4503599627370496.0, 4503599627370496}};
  for (const Wide& w : wide) EXPECT_EQ(Mathf::SaturatingToInt64(w.in), w.expected) << w.in;
}

}  // namespace
}  // namespace Engine

#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(GradientTest, BlendsBetweenKeysAndHoldsTheEnds) {
  const Gradient g({{Color(0, 0, 1, 1), 1.0f}, {Color(1, 0, 0, 1), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
  EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
  EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0));
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color(1, 1, 1, 1));
  const Gradient fixed({{Color(1, 0, 0, 1), 0.0f}, {Color(0, 1, 0, 1), 0.5f}}, {}, Gradient::Mode::Fixed);
  EXPECT_EQ(fixed.Evaluate(0.1f), Color(0, 1, 0, 1));
}

}  // namespace
}  // namespace Engine

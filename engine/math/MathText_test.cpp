#include "engine/math/MathText.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(MathText, FixedDecimalsWithAPoint) {
  EXPECT_EQ(ToString(Vector3(1, -2.5f, 0.125f)), "(1.00, -2.50, 0.12)");  // 0.125 ties to even
  EXPECT_EQ(ToString(Vector2(-0.001f, 3)), "(0.00, 3.00)");             // no "-0.00"
  EXPECT_EQ(ToString(Vector4(1, 2, 3, 4)), "(1.00, 2.00, 3.00, 4.00)");
  EXPECT_EQ(ToString(Quaternion::identity), "(0.00000, 0.00000, 0.00000, 1.00000)");
  EXPECT_EQ(ToString(Color(1, 0.5f, 0, 1)), "RGBA(1.000, 0.500, 0.000, 1.000)");
  EXPECT_EQ(ToString(Color32(255, 128, 0, 7)), "RGBA(255, 128, 0, 7)");
  EXPECT_EQ(ToString(Rect(1, 2, 3, 4)), "(x:1.00, y:2.00, width:3.00, height:4.00)");
  EXPECT_EQ(ToString(Bounds({0, 0, 0}, {2, 2, 2})), "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)");
  EXPECT_EQ(ToString(Vector2(std::numeric_limits<float>::quiet_NaN(), Mathf::NegativeInfinity)), "(NaN, -Infinity)");
  EXPECT_EQ(ToString(Vector2(1e30f, 0)).substr(1, 4), "1000");  // large values are not cut off
}

}  // namespace
}  // namespace Engine

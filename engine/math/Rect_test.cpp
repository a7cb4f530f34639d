#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "engine/math/RectInt.h"

namespace Engine {
namespace {

TEST(Rect, DerivedEdges) {
  const Rect r{1, 2, 10, 20};
  EXPECT_EQ(r.xMin(), 1.0f);
  EXPECT_EQ(r.xMax(), 11.0f);
  EXPECT_EQ(r.yMin(), 2.0f);
  EXPECT_EQ(r.yMax(), 22.0f);
  EXPECT_TRUE(r.center().Equals({6, 12}));
  EXPECT_TRUE(r.size().Equals({10, 20}));
  EXPECT_TRUE(Rect::MinMaxRect(1, 2, 11, 22) == r);

  Rect s = r;
  s.SetXMin(5);  // the right edge stays
  EXPECT_EQ(s.xMax(), 11.0f);
  EXPECT_EQ(s.width, 6.0f);
  s.SetYMax(30);
  EXPECT_EQ(s.yMin(), 2.0f);
  EXPECT_EQ(s.height, 28.0f);
  s.SetCenter({0, 0});
  EXPECT_TRUE(s.Equals({-3, -14, 6, 28}));
}

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
  const Rect r{0, 0, 10, 5};
  struct Case { Vector2 point; bool inside; };
  const Case cases[] = {
      {{0, 0}, true},     {{5, 2}, true},     {{9.999f, 4.999f}, true}, {{10, 2}, false},
      {{5, 5}, false},    {{-0.001f, 2}, false}, {{10, 5}, false},      {{0, 4.9f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;

  // A flipped rectangle holds nothing unless inverse sizes are allowed.
  const Rect flipped{10, 5, -10, -5};
  EXPECT_FALSE(flipped.Contains(Vector3(5, 2, 0)));
  EXPECT_TRUE(flipped.Contains(Vector3(5, 2, 0), true));
  EXPECT_TRUE(flipped.Contains(Vector3(10, 5, 0), true));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
  const Rect r{0, 0, 10, 10};
  struct Case { Rect other; bool overlaps; };
  const Case cases[] = {
      {{5, 5, 10, 10}, true},   {{10, 0, 5, 5}, false},  // touching edge only
      {{2, 2, 1, 1}, true},     {{-5, -5, 5, 5}, false},  // touching corner only
      {{-5, -5, 5.1f, 5.1f}, true}, {{20, 20, 1, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << "symmetric";
  }
  EXPECT_FALSE(r.Overlaps({15, 15, -10, -10}));
  EXPECT_TRUE(r.Overlaps({15, 15, -10, -10}, true));
}

TEST(Rect, NormalizedPoints) {
  const Rect r{10, 20, 100, 50};
  EXPECT_TRUE(Rect::NormalizedToPoint(r, {0.5f, 1}).Equals({60, 70}));
  EXPECT_TRUE(Rect::NormalizedToPoint(r, {2, -1}).Equals({110, 20}));  // clamped
  EXPECT_TRUE(Rect::PointToNormalized(r, {35, 45}).Equals({0.25f, 0.5f}));
}

TEST(RectInt, ContainsCountsCells) {
  const RectInt r{0, 0, 3, 2};
  int inside = 0;
  for (int y = -1; y <= 3; ++y)
    for (int x = -1; x <= 4; ++x) inside += r.Contains({x, y}) ? 1 : 0;
  EXPECT_EQ(inside, 6);
  EXPECT_TRUE(r.Contains({2, 1}));
  EXPECT_FALSE(r.Contains({3, 1}));
  EXPECT_EQ(r.xMax(), 3);
  EXPECT_TRUE(r.Overlaps({2, 1, 5, 5}));
  EXPECT_FALSE(r.Overlaps({3, 0, 1, 1}));
  const RectInt negative{3, 2, -3, -2};  // same cells, given from the other corner
  EXPECT_EQ(negative.xMin(), 0);
  EXPECT_TRUE(negative.Contains({0, 0}));
}

}  // namespace
}  // namespace Engine

#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Bounds, CentreExtentsSizeMinMax) {
  Bounds b{{1, 2, 3}, {2, 4, 6}};
  EXPECT_TRUE(b.extents.Equals({1, 2, 3}));
  EXPECT_TRUE(b.size().Equals({2, 4, 6}));
  EXPECT_TRUE(b.min().Equals({0, 0, 0}));
  EXPECT_TRUE(b.max().Equals({2, 4, 6}));
  b.SetMinMax({-1, -1, -1}, {3, 1, 1});
  EXPECT_TRUE(b.center.Equals({1, 0, 0}));
  EXPECT_TRUE(b.extents.Equals({2, 1, 1}));
  b.Expand(2);
  EXPECT_TRUE(b.extents.Equals({3, 2, 2}));
}

TEST(Bounds, EncapsulateGrowsToHold) {
  Bounds b{{0, 0, 0}, {0, 0, 0}};
  b.Encapsulate(Vector3(1, 2, 3));
  b.Encapsulate(Vector3(-1, 0, 0));
  EXPECT_TRUE(b.min().Equals({-1, 0, 0}));
  EXPECT_TRUE(b.max().Equals({1, 2, 3}));
  b.Encapsulate(Vector3(0, 1, 1));  // inside: no change
  EXPECT_TRUE(b.max().Equals({1, 2, 3}));
  b.Encapsulate(Bounds({5, 5, 5}, {2, 2, 2}));
  EXPECT_TRUE(b.max().Equals({6, 6, 6}));
  EXPECT_TRUE(b.min().Equals({-1, 0, 0}));
}

TEST(Bounds, ContainsAndIntersectsIncludeFaces) {
  const Bounds b{{0, 0, 0}, {2, 2, 2}};
  struct Case { Vector3 point; bool inside; };
  const Case cases[] = {{{0, 0, 0}, true},     {{1, 1, 1}, true},       {{-1, -1, -1}, true},
                        {{1.001f, 0, 0}, false}, {{0, -1.001f, 0}, false}, {{0.5f, 0.5f, 1}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(b.Contains(c.point), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
  EXPECT_TRUE(b.Intersects({{2, 0, 0}, {2, 2, 2}}));   // touching faces
  EXPECT_FALSE(b.Intersects({{2.01f, 0, 0}, {2, 2, 2}}));
  EXPECT_TRUE(b.Intersects({{0, 0, 0}, {0.1f, 0.1f, 0.1f}}));  // inside
  EXPECT_TRUE(b.ClosestPoint({5, 0, -5}).Equals({1, 0, -1}));
  EXPECT_EQ(b.SqrDistance({4, 0, 0}), 9.0f);
}

TEST(Bounds, IntersectRay) {
  const Bounds b{{0, 0, 10}, {2, 2, 2}};
  struct Case { Ray ray; bool hit; float distance; };
  const Case cases[] = {
      {Ray({0, 0, 0}, Vector3::forward), true, 9},          // straight in
      {Ray({0, 0, 0}, Vector3::back), false, 0},            // box behind
      {Ray({0, 0, 10}, Vector3::up), true, 0},              // starts inside
      {Ray({0, 2, 0}, Vector3::forward), false, 0},         // parallel, above
      {Ray({0, 1, 0}, Vector3::forward), true, 9},          // grazing the top face
      {Ray({5, 0, 10}, Vector3::left), true, 4},
      {Ray({3, 0, 0}, Vector3(-1, 0, 4)), true, 9.0f * std::sqrt(17.0f) / 4.0f},  // enters through the front at x=0.75
  };
  for (const Case& c : cases) {
    float distance = -1;
    EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit) << c.ray.origin.x << "," << c.ray.origin.z;
    EXPECT_NEAR(distance, c.distance, 1e-4f);
  }
}

}  // namespace
}  // namespace Engine

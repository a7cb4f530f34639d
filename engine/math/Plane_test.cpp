/*
 * Checks Plane with planes whose distances can be read off as heights, covering its constructors,
 * side queries, translation and raycasts. The raycast table pairs the returned flag with the value
 * left in enter, since both are part of the result.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Plane, ConstructionAndSides) {
  const Plane ground{Vector3(0, 5, 0), Vector3(3, 2, 1)};  // y = 2, normal normalised
  EXPECT_TRUE(ground.normal.Equals(Vector3::up));
  // -Dot((0, 1, 0), (3, 2, 1)) = -2, using the normalised normal.
  EXPECT_EQ(ground.distance, -2.0f);
  EXPECT_EQ(ground.GetDistanceToPoint({0, 5, 0}), 3.0f);
  EXPECT_EQ(ground.GetDistanceToPoint({0, 0, 0}), -2.0f);
  EXPECT_TRUE(ground.GetSide({0, 3, 0}));
  EXPECT_FALSE(ground.GetSide({0, 1, 0}));
  EXPECT_TRUE(ground.SameSide({0, 1, 0}, {9, -4, 2}));
  EXPECT_FALSE(ground.SameSide({0, 3, 0}, {0, 1, 0}));
  EXPECT_TRUE(ground.ClosestPointOnPlane({4, 9, 4}).Equals({4, 2, 4}));
  EXPECT_TRUE(ground.flipped().normal.Equals(Vector3::down));
  EXPECT_EQ(ground.flipped().GetDistanceToPoint({0, 5, 0}), -3.0f);

  // Three points: normal along Cross(b - a, c - a).
  const Plane p{Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)};
  EXPECT_TRUE(p.normal == Vector3::up);
  EXPECT_NEAR(p.distance, 0.0f, 1e-6f);
  Plane moved = p;
  // Moving up by 3 along the normal lowers distance from 0 to -3, so height 3 becomes distance 0.
  moved.Translate({0, 3, 0});
  EXPECT_NEAR(moved.GetDistanceToPoint({0, 3, 0}), 0.0f, 1e-6f);
}

TEST(Plane, Raycast) {
  const Plane ground{Vector3::up, Vector3(0, 0, 0)};
  struct Case { Ray ray; bool hit; float enter; };
  const Case cases[] = {
      {Ray({0, 10, 0}, Vector3::down), true, 10},
      {Ray({0, 10, 0}, Vector3(1, -1, 0)), true, 10 * std::sqrt(2.0f)},
      {Ray({0, 10, 0}, Vector3::up), false, -10},       // behind the origin
      {Ray({0, 10, 0}, Vector3::right), false, 0},      // parallel
      {Ray({0, -3, 0}, Vector3::up), true, 3},          // from below
  };
  for (const Case& c : cases) {
    // A start value that no case expects, so a Raycast() that left enter unwritten would fail,
    // even for the parallel ray.
    float enter = 99;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray.direction.x << "," << c.ray.direction.y;
    EXPECT_NEAR(enter, c.enter, 1e-4f);
  }
  const Ray ray({1, 4, 2}, Vector3(0, -2, 0));
  EXPECT_TRUE(ray.direction.Equals(Vector3::down));  // normalised
  // Because the direction has unit length, 4 means four units, not four times (0, -2, 0).
  EXPECT_TRUE(ray.GetPoint(4).Equals({1, 0, 2}));
}

}  // namespace
}  // namespace Engine

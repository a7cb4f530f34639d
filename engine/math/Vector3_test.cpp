#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector4.h"

namespace Engine {
namespace {

TEST(Vector3, EqualityIsApproximateAndEqualsIsExact) {
  const Vector3 a{1, 2, 3};
  EXPECT_TRUE(a == Vector3(1, 2, 3.000005f));   // squared distance 2.5e-11
  EXPECT_FALSE(a == Vector3(1, 2, 3.00002f));   // squared distance 4e-10
  EXPECT_FALSE(a.Equals(Vector3(1, 2, 3.000005f)));
  EXPECT_TRUE(a.Equals(Vector3(1, 2, 3)));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
  EXPECT_FALSE(Vector2(1, 2) != Vector2(1.000001f, 2));
  EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000001f));
}

TEST(Vector3, ArithmeticAndProducts) {
  EXPECT_TRUE((Vector3(1, 2, 3) + Vector3(4, 5, 6)).Equals({5, 7, 9}));
  EXPECT_TRUE((Vector3(1, 2, 3) * 2.0f).Equals({2, 4, 6}));
  EXPECT_TRUE((-Vector3(1, 2, 3) / 2.0f).Equals({-0.5f, -1, -1.5f}));
  EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
  // Left-handed basis: right x up = forward.
  EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
  EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward).Equals(Vector3::right));
  EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {2, 3, 4}).Equals({2, 6, 12}));
  EXPECT_TRUE(Vector3::Min({1, 5, 3}, {2, 0, 3}).Equals({1, 0, 3}));
  EXPECT_TRUE(Vector3::Max({1, 5, 3}, {2, 0, 3}).Equals({2, 5, 3}));
  EXPECT_EQ(Vector3(2, 3, 6).magnitude(), 7.0f);
  EXPECT_EQ(Vector3(2, 3, 6).sqrMagnitude(), 49.0f);
  EXPECT_EQ(Vector3::Distance({1, 1, 1}, {3, 4, 7}), 7.0f);
}

TEST(Vector3, NormalizeSmallVectorsToZero) {
  EXPECT_TRUE(Vector3(0, 3, 4).normalized().Equals({0, 0.6f, 0.8f}));
  EXPECT_TRUE(Vector3(0, 1e-6f, 0).normalized().Equals(Vector3::zero));
  EXPECT_TRUE(Vector3::zero.normalized().Equals(Vector3::zero));
  Vector3 v{10, 0, 0};
  v.Normalize();
  EXPECT_TRUE(v.Equals(Vector3::right));
  EXPECT_TRUE(Vector2(3, 4).normalized().Equals({0.6f, 0.8f}));
  EXPECT_TRUE(Vector2(1e-6f, 0).normalized().Equals(Vector2::zero));
}

TEST(Vector3, InterpolationAndMovement) {
  EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f).Equals({5, 10, 15}));
  EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f).Equals({10, 20, 30}));
  EXPECT_TRUE(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f).Equals({15, 30, 45}));
  EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3).Equals({3, 0, 0}));
  EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3).Equals({1, 0, 0}));
  EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {0, 0, 0}, 3).Equals({0, 0, 0}));  // no 0/0
  EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -2).Equals({-2, 0, 0}));  // moves away
  EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4).Equals({0, 4}));
  EXPECT_TRUE(Vector3::ClampMagnitude({0, 6, 8}, 5).Equals({0, 3, 4}));
  EXPECT_TRUE(Vector3::ClampMagnitude({0, 3, 4}, 10).Equals({0, 3, 4}));
  EXPECT_TRUE(Vector2::ClampMagnitude({6, 8}, 5) == Vector2(3, 4));

  Vector3 velocity;
  Vector3 p;
  for (int i = 0; i < 300; ++i) p = Vector3::SmoothDamp(p, {3, 4, 0}, velocity, 0.2f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(p.x, 3.0f, 1e-3f);
  EXPECT_NEAR(p.y, 4.0f, 1e-3f);

  Vector2 velocity2;
  Vector2 q;
  for (int i = 0; i < 300; ++i) q = Vector2::SmoothDamp(q, {-3, 4}, velocity2, 0.2f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(q.x, -3.0f, 1e-3f);
  EXPECT_NEAR(q.y, 4.0f, 1e-3f);
  velocity2 = {1, 1};
  EXPECT_TRUE(Vector2::SmoothDamp({1, 2}, {5, 5}, velocity2, 0.2f, 10, 0).Equals({1, 2}));  // no time, no move
  EXPECT_TRUE(velocity2.Equals({1, 1}));
}

TEST(Vector3, AnglesProjectionsAndReflection) {
  struct Case { Vector3 from, to; float angle; };
  const Case cases[] = {
      {Vector3::forward, Vector3::right, 90}, {Vector3::forward, Vector3::back, 180},
      {Vector3(1, 1, 0), Vector3::right, 45}, {Vector3::up, Vector3::up * 5, 0},
      {Vector3::zero, Vector3::up, 0},        // degenerate: 0, not NaN
  };
  for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);  // counter-clockwise
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-3f);

  EXPECT_TRUE(Vector3::Project({3, 4, 5}, {0, 2, 0}).Equals({0, 4, 0}));
  EXPECT_TRUE(Vector3::Project({3, 4, 5}, Vector3::zero).Equals(Vector3::zero));
  EXPECT_TRUE(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}).Equals({3, 0, 5}));
  EXPECT_TRUE(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero).Equals({3, 4, 5}));
  EXPECT_TRUE(Vector3::Reflect({1, -1, 0}, Vector3::up).Equals({1, 1, 0}));
  EXPECT_TRUE(Vector2::Reflect({1, -1}, Vector2::up).Equals({1, 1}));
  EXPECT_TRUE(Vector2::Perpendicular({1, 0}).Equals({0, 1}));
}

TEST(Vector3, ConversionsBetweenSizes) {
  const Vector3 fromV2 = Vector2(1, 2);
  EXPECT_TRUE(fromV2.Equals({1, 2, 0}));
  const Vector2 fromV3 = Vector3(1, 2, 3);
  EXPECT_TRUE(fromV3.Equals({1, 2}));
  const Vector4 fromV3b = Vector3(1, 2, 3);
  EXPECT_TRUE(fromV3b.Equals({1, 2, 3, 0}));
  const Vector3 fromV4 = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(fromV4.Equals({1, 2, 3}));
  const Vector2 v2i = Vector2Int(3, -4);
  EXPECT_TRUE(v2i.Equals({3, -4}));
  EXPECT_TRUE(Vector2Int::RoundToInt({2.5f, -1.5f}) == Vector2Int(2, -2));
  EXPECT_TRUE(Vector2Int::FloorToInt({2.5f, -1.5f}) == Vector2Int(2, -2));
  EXPECT_TRUE(Vector2Int::CeilToInt({2.5f, -1.5f}) == Vector2Int(3, -1));
}

TEST(Vector3, StaticDirectionsAndIndexing) {
  static_assert(Vector3::up.y == 1.0f && Vector3::forward.z == 1.0f && Vector3::back.z == -1.0f);
  static_assert(Vector3::left.x == -1.0f && Vector3::down.y == -1.0f && Vector3::one.x == 1.0f);
  static_assert(Vector2::right.x == 1.0f && Vector4::one.w == 1.0f);
  Vector3 v{1, 2, 3};
  v[2] = 9;
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v.z, 9.0f);
  Vector4 w{1, 2, 3, 4};
  EXPECT_EQ(w[3], 4.0f);
  EXPECT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
  EXPECT_TRUE(Vector4(0, 0, 3, 4).normalized().Equals({0, 0, 0.6f, 0.8f}));
  EXPECT_TRUE(Vector4::Lerp({0, 0, 0, 0}, {4, 4, 4, 4}, 0.25f).Equals({1, 1, 1, 1}));
}

}  // namespace
TEST(Vector3RotateTowards, TurnsByAtMostTheAngleAndLength) {
  const Vector3 r = Vector3::RotateTowards(Vector3(1, 0, 0), Vector3(0, 0, 3), 0.5f, 1.0f);
  EXPECT_NEAR(r.magnitude(), 2.0f, 1e-5f) << "the length moves by at most 1";
  EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), r), 0.5f * Mathf::Rad2Deg, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(r, Vector3(0, 0, 1)), 90 - 0.5f * Mathf::Rad2Deg, 1e-3f) << "towards the target";
  const Vector3 done = Vector3::RotateTowards(Vector3(1, 0, 0), Vector3(0, 0, 1), 4.0f, 0.0f);
  EXPECT_NEAR((done - Vector3(0, 0, 1)).magnitude(), 0, 1e-5f) << "never past it";
  const Vector3 opposite = Vector3::RotateTowards(Vector3(1, 0, 0), Vector3(-1, 0, 0), 0.1f, 0.0f);
  EXPECT_NEAR(opposite.magnitude(), 1, 1e-5f);
}

}  // namespace Engine

/*
 * Checks the quaternion conventions first, with single-axis turns whose results are known, and
 * then builds on them: composed turns, Euler round trips, blends and look rotations are compared
 * with rotations made by Euler() and AngleAxis(). Vectors are compared per component through
 * ExpectNear(), and rotations by the angle between them, because two quaternions of opposite sign
 * stand for the same rotation. Degenerate inputs are compared exactly with the identity, which the
 * code returns as a constant.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float degrees = 0.01f) {
  EXPECT_LT(Quaternion::Angle(a, b), degrees)
      << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs (" << b.x << "," << b.y << ","
      << b.z << "," << b.w << ")";
}

TEST(Quaternion, EulerAxesFollowTheLeftHandedConvention) {
  struct Case { Vector3 euler; Vector3 input; Vector3 expected; };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},   // yaw right
      {{0, -90, 0}, Vector3::forward, Vector3::left},
      {{90, 0, 0}, Vector3::forward, Vector3::down},    // pitch down
      {{-90, 0, 0}, Vector3::forward, Vector3::up},
      {{0, 0, 90}, Vector3::right, Vector3::up},        // roll
      {{0, 0, 90}, Vector3::up, Vector3::left},
      {{0, 90, 0}, Vector3::right, Vector3::back},
      {{0, 180, 0}, Vector3::forward, Vector3::back},
  };
  // Each row turns one axis by a multiple of 90 degrees, so a wrong sign or handedness lands on a
  // different axis rather than causing a small error.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
  }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 10}, {80, -35, 200}, {10, 20, -30}, {89, 1, 2}};
  const Vector3 points[] = {Vector3::forward, Vector3::up, Vector3(1, 2, 3)};
  for (const Vector3& e : angles) {
    const Quaternion q = Quaternion::Euler(e);
    for (const Vector3& p : points) {
      // Rotate the point step by step, each about a fixed world axis.
      const Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::up) *
                               (Quaternion::AngleAxis(e.x, Vector3::right) *
                                (Quaternion::AngleAxis(e.z, Vector3::forward) * p));
      // Comparing rotated points checks the product and the rotation of a vector together; the
      // check after this loop compares the composed quaternions alone.
      ExpectNear(q * p, stepwise, 1e-4f);
    }
    ExpectSameRotation(q, Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                              Quaternion::AngleAxis(e.z, Vector3::forward));
  }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  struct Case { Vector3 in; Vector3 out; };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 370, 0}, {45, 10, 0}},    {{0, 0, 179}, {0, 0, 179}},        {{80, 200, 300}, {80, 200, 300}},
      {{270, 0, 0}, {270, 0, 0}},     {{0, 359.5f, 0}, {0, 359.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
    const Vector3 out = Quaternion::Euler(c.in).eulerAngles();
    // These inputs keep x, once wrapped, within 90 degrees of zero, so the same angles must come
    // back, folded into range: -10 becomes 350 and 370 becomes 10. The tolerance is wider because
    // asin() magnifies float rounding as x nears 90, as in the row with x = 80.
    ExpectNear(out, c.out, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f);
      EXPECT_LT(out[i], 360.0f);
    }
  }
  // x beyond 90 has a second, equivalent solution: the rotation must survive.
  const Vector3 odd[] = {{100, 30, 40}, {90, 30, 0}, {-90, 45, 0}, {90, 10, 20}, {135, 0, 0}};
  for (const Vector3& e : odd) {
    SCOPED_TRACE(testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
    // The angles themselves may differ, so only the rebuilt rotation is compared. At x = 90, y and
    // z turn about one axis: (90, 10, 20) comes back as about (90, 350, 0), because 10 - 20 = -10.
    ExpectSameRotation(Quaternion::Euler(Quaternion::Euler(e).eulerAngles()), Quaternion::Euler(e), 0.05f);
  }
}

TEST(Quaternion, EulerAnglesRoundTripOverAGrid) {
  // Steps of 15 land exactly on x = -90 and 90, so the straight up and down branch of
  // eulerAngles() is exercised along with the general one. The grid holds 25 * 10 * 9 = 2250
  // rotations.
  for (float x = -180; x <= 180; x += 15)
    for (float y = -180; y <= 180; y += 37)
      for (float z = -180; z <= 180; z += 41) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        // ASSERT ends the test at the first failing rotation instead of reporting a long run of
        // them.
        ASSERT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.1f) << x << "," << y << "," << z;
        ASSERT_TRUE(e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 && e.z < 360);
      }
}

TEST(Quaternion, ComposeAndInverse) {
  const Quaternion a = Quaternion::Euler(10, 20, 30);
  const Quaternion b = Quaternion::Euler(-40, 5, 70);
  const Vector3 p{1, -2, 0.5f};
  ExpectNear((a * b) * p, a * (b * p));  // b is applied first
  // Dividing by the squared length makes Inverse() undo a rotation even when rounding has left it
  // slightly off unit length.
  ExpectNear(Quaternion::Inverse(a) * (a * p), p);
  ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::identity);
  EXPECT_TRUE(Quaternion::identity * a == a);
  EXPECT_TRUE(a == Quaternion(-a.x, -a.y, -a.z, -a.w));  // same rotation
  EXPECT_FALSE(a == b);
  // Equals() compares components, so here it must disagree with the operator== check above.
  EXPECT_FALSE(a.Equals(Quaternion(-a.x, -a.y, -a.z, -a.w)));
}

TEST(Quaternion, AngleAxisAndAngleBetween) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // The turn must pass through 0, not go the long way of 340 degrees. The dot product is cos(170),
  // which is negative, and its absolute value gives 2 * 10 = 20.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 180, 0)), 180.0f, 1e-3f);
  // Exact zero is expected because Angle() returns 0 outright when the dot product is nearly 1;
  // acos() of a slightly rounded value would not.
  EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(1, 2, 3), Quaternion::Euler(1, 2, 3)), 0.0f);
  ExpectNear(Quaternion::AngleAxis(90, Vector3(0, 5, 0)) * Vector3::forward, Vector3::right);  // axis normalised
  EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero).Equals(Quaternion::identity));

  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-3f);
  // The input axis had length sqrt(2), but a unit axis comes back.
  ExpectNear(axis, Vector3(1, 1, 0).normalized());
}

TEST(Quaternion, SlerpAndLerp) {
  const Quaternion from = Quaternion::identity;
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Slerp(from, to, 0.25f), Quaternion::Euler(0, 22.5f, 0));
  ExpectSameRotation(Quaternion::Slerp(from, to, 2.0f), to);                  // clamped
  // Past the end the blend extrapolates: at t = 2 the weights are -1 and about 1.414, which leaves
  // (0, 1, 0, 0), a half turn about y.
  ExpectSameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::Euler(0, 180, 0));
  ExpectSameRotation(Quaternion::Lerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0));  // symmetric midpoint
  ExpectSameRotation(Quaternion::Lerp(from, to, 1.0f), to);
  // The shorter arc is taken even when the quaternions have opposite signs.
  const Quaternion negTo{-to.x, -to.y, -to.z, -to.w};
  // The dot product with negTo is about -0.707, so the blend must flip it back; otherwise it would
  // go the long way round.
  ExpectSameRotation(Quaternion::Slerp(from, negTo, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Lerp(from, negTo, 0.5f), Quaternion::Euler(0, 45, 0));
  const Quaternion mid = Quaternion::Lerp(from, to, 0.3f);
  // Without the final normalisation this would fall below 1, since a straight blend cuts inside
  // the unit sphere.
  EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);  // normalised
  // Nearly equal inputs do not divide by sin(0).
  const Quaternion near = Quaternion::Slerp(to, Quaternion::Euler(0, 90.001f, 0), 0.5f);
  EXPECT_FALSE(std::isnan(near.w));

  ExpectSameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0));
  // The limit exceeds the 90 degrees to go, so the result must stop at the target.
  ExpectSameRotation(Quaternion::RotateTowards(from, to, 200.0f), to);
}

TEST(Quaternion, LookRotation) {
  struct Case { Vector3 forward; Vector3 up; };
  const Case cases[] = {
      {Vector3::forward, Vector3::up}, {Vector3::right, Vector3::up},     {Vector3(1, 1, 1), Vector3::up},
      {Vector3::back, Vector3::up},    {Vector3(0, -1, 1), Vector3::up},  {Vector3(3, 0, 4), Vector3(1, 1, 0)},
      {Vector3::up, Vector3::up},      {Vector3::down, Vector3::up},      {Vector3(1, 0, 0), Vector3::back},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    // This holds for the parallel cases too, where LookRotation() falls back to FromToRotation().
    ExpectNear(q * Vector3::forward, c.forward.normalized());
    // Up stays in the plane of forward and the wished-for up, on its side.
    const Vector3 up = q * Vector3::up;
    EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-5f);
    // Skips the rows where up and forward are parallel: no plane is defined there, so nothing is
    // required of the resulting up.
    if (Vector3::Cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
      // The cross product is the normal of that plane, so a zero dot product puts up inside it;
      // the next check rules out the upside-down solution.
      EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up)), 0.0f, 1e-4f);
      EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0));
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).Equals(Quaternion::identity));
}

TEST(Quaternion, FromToRotation) {
  const Vector3 pairs[][2] = {
      {Vector3::forward, Vector3::right}, {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
      {Vector3::up, Vector3::up},         {Vector3::right, Vector3::left},  // opposite
      {Vector3::up, Vector3::down},       {Vector3(1, 1, 0), Vector3(-1, -1, 0)},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << p[0].x << "," << p[0].y << "," << p[0].z << " -> " << p[1].x << ","
                                    << p[1].y << "," << p[1].z);
    // A rotation keeps length, so both directions are normalised before they are compared. The
    // right to left pair also reaches the second choice of axis, since a cross product with +x is
    // zero there.
    ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());
  }
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up).Equals(Quaternion::identity));
}

TEST(Quaternion, NormalizeAndDegenerateInput) {
  const Quaternion q = Quaternion::Normalize({0, 2, 0, 2});
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
  EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}).Equals(Quaternion::identity));
  // The squared length is the divisor in Inverse(), so a zero quaternion needs its own result.
  EXPECT_TRUE(Quaternion::Inverse({0, 0, 0, 0}).Equals(Quaternion::identity));
  Quaternion r{0, 0, 3, 4};
  r.Normalize();
  // The length of (0, 0, 3, 4) is 5, giving 3 / 5 and 4 / 5.
  EXPECT_FLOAT_EQ(r.z, 0.6f);
  EXPECT_FLOAT_EQ(r.w, 0.8f);
}

}  // namespace
}  // namespace Engine

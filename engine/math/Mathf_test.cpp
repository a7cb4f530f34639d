#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace Engine {
namespace {

TEST(Mathf, EpsilonIsSmallestPositiveFloat) {
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_EQ(Mathf::Epsilon * 0.5f, 0.0f);  // nothing smaller is representable
  EXPECT_LT(Mathf::Epsilon, std::numeric_limits<float>::min());
}

TEST(Mathf, RoundTiesToEven) {
  struct Case { float in; int expected; };
  const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                        {-2.5f, -2}, {0.49999997f, 0}, {0.50000006f, 1}, {-3.7f, -4}, {7.2f, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
  // Out of range and NaN saturate instead of being undefined.
  EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), std::numeric_limits<int>::min());
}

TEST(Mathf, Approximately) {
  struct Case { float a, b; bool expected; };
  const Case cases[] = {
      {1.0f, 1.0f, true},
      {1.0f, 1.0000005f, true},      // within 1e-6 relative
      {1.0f, 1.000002f, false},
      {1e6f, 1e6f + 0.5f, true},     // tolerance scales with magnitude
      {1e6f, 1e6f + 2.0f, false},
      {0.0f, 0.0f, true},
      {0.0f, Mathf::Epsilon * 7, true},  // 8 x Epsilon floor near zero
      {0.0f, Mathf::Epsilon * 9, false},
      {0.0f, 1e-30f, false},
      {-1.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "symmetric " << c.a;
  }
  EXPECT_TRUE(Mathf::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f)));
  EXPECT_FALSE(Mathf::Approximately(Vector3(1, 2, 3), Vector3(1, 2.1f, 3)));
}

TEST(Mathf, SignReturnsOneForZero) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, ClampAndInterpolation) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);  // empty range, no division by zero
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(Mathf, RepeatAndPingPong) {
  struct Case { float t, length, repeat, pingPong; };
  const Case cases[] = {
      {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f}, {4.0f, 3.0f, 1.0f, 2.0f},
      {-1.0f, 3.0f, 2.0f, 1.0f}, {6.0f, 3.0f, 0.0f, 0.0f}, {7.5f, 3.0f, 1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
  }
}

TEST(Mathf, AnglesWrapAround) {
  struct Case { float current, target, delta; };
  const Case cases[] = {
      {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, 181.0f, -179.0f},
      {720.0f, 30.0f, 30.0f},  {-90.0f, 90.0f, 180.0f}, {45.0f, 45.0f, 0.0f},   {0.0f, -540.0f, 180.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;

  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);  // through 0, not through 180
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);  // t clamped, result not wrapped
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  float velocity = 0.0f;
  float value = 0.0f;
  float previous = value;
  for (int i = 0; i < 200; ++i) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);

  // maxSpeed caps the speed: change per step <= maxSpeed * dt (plus the spring's own lag).
  velocity = 0.0f;
  const float step = Mathf::SmoothDamp(0.0f, 1000.0f, velocity, 0.1f, 5.0f, 0.1f);
  EXPECT_LE(step, 5.0f * 0.1f + 1e-4f);

  // A zero time step changes nothing and leaves the velocity finite.
  velocity = 2.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
  EXPECT_EQ(velocity, 2.0f);

  // Large steps must not overshoot.
  velocity = 0.0f;
  EXPECT_LE(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.01f, Mathf::Infinity, 10.0f), 1.0f);

  velocity = 0.0f;
  const float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.05f);
  EXPECT_GT(angle, 350.0f);  // moved forward through 360, not back through 180
}

TEST(Mathf, PowersOfTwo) {
  struct Case { int in, next; bool isPower; };
  const Case cases[] = {{0, 0, false}, {1, 1, true}, {2, 2, true}, {3, 4, false}, {5, 8, false},
                        {64, 64, true}, {65, 128, false}, {-4, 0, false}, {1 << 30, 1 << 30, true},
                        {(1 << 30) + 1, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower) << c.in;
  }
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
}

}  // namespace
}  // namespace Engine

/*
 * Drives tweens with a manual clock and compares their values at chosen times: linear and smooth
 * landings, zero duration, restarting midway, angles, colours, rotations and a stopped time scale.
 * A tween is not ticked; moving the clock is enough to change what Value returns.
 */
#include "base/values/Lerp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/testing/TestClock.h"

namespace Tarvo::Framework {
namespace {

class TweenTest : public Testing::ClockTest {
 protected:
  // Takes an absolute time and steps by the difference, so times must not go backwards within one
  // engine run. A single long step works because the base fixture raises the maximum frame time.
  void StepTo(float t) { Step(t - Engine::Time::time()); }
};

TEST_F(TweenTest, DefaultReadsTo) {
  Lerp l;
  EXPECT_EQ(l.Value(), 0.0f);
  EXPECT_TRUE(l.IsOver());
  LerpColor c;
  c.To = Engine::Color(1, 0, 0, 1);
  EXPECT_EQ(c.Value().r, 1.0f);
}

TEST_F(TweenTest, LinearAndSmoothStepLandings) {
  struct Row {
    bool smooth;
    float at, value;
  };
  // For the smooth row at 0.5 of 2 seconds, t = 0.25 and h = 3 * 0.0625 - 2 * 0.015625 = 0.15625,
  // times 10 is 1.5625. The row at 3 checks that the value holds after the end.
  const Row rows[] = {
      {false, 0.5f, 2.5f}, {false, 1, 5}, {false, 2, 10}, {false, 3, 10},
      {true, 0.5f, 1.5625f},  // h = 0.15625
      {true, 1, 5},        {true, 2, 10},
  };
  for (const Row& row : rows) {
    // Restarts the clock at 0 for each row; otherwise the next row's StepTo would ask for a step
    // back in time.
    TearDown();
    SetUp();
    Lerp l;
    l.SmoothStep = row.smooth;
    l.Begin(0, 10, 2, false);
    StepTo(row.at);
    EXPECT_FLOAT_EQ(l.Value(), row.value) << "smooth " << row.smooth << " at " << row.at;
  }
}

TEST_F(TweenTest, ZeroDurationLandsInTheSameFrame) {
  Step(1);
  Lerp3 l;
  l.Begin(Engine::Vector3(0, 0, 0), Engine::Vector3(1, 2, 3), 0, false);
  EXPECT_EQ(l.Value().z, 3.0f);
  EXPECT_TRUE(l.IsEnabledAndOver());
}

TEST_F(TweenTest, BeginToContinuesFromTheCurrentValue) {
  Step(1);
  Lerp l;
  l.To = 4;
  l.Begin(8.0f, 2, false);  // never begun: from the old To
  EXPECT_EQ(l.From, 4.0f);
  // From 4 to 8 over 2 seconds, begun at time 1, so time 2 is t = 0.5.
  StepTo(2);  // halfway: 6
  l.Begin(0.0f, 1, false);
  EXPECT_FLOAT_EQ(l.From, 6.0f);
  EXPECT_FLOAT_EQ(l.Value(), 6.0f);  // no jump in the same frame
  // Half of the new one-second tween from 6 to 0, which gives 3.
  StepTo(2.5f);
  EXPECT_FLOAT_EQ(l.Value(), 3.0f);
  l.End();
  EXPECT_EQ(l.Value(), 0.0f);  // jumps to To
}

TEST_F(TweenTest, AngleTakesTheShortWayWithoutWrapping) {
  struct Row {
    float from, to, half;
  };
  // For 10 to 350 the raw difference of 340 becomes -20, so halfway is 0 and the end is -10, not
  // 350.
  const Row rows[] = {{350, 10, 360}, {10, 350, 0}, {0, 90, 45}, {0, 270, -45}, {-170, 170, -180}};
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    LerpAngle a;
    a.Begin(row.from, row.to, 2, false);
    StepTo(1);
    EXPECT_FLOAT_EQ(a.Value(), row.half) << row.from << " -> " << row.to;
    StepTo(2);
    // The end is the start plus twice the half turn: 350 + (360 - 350) * 2 = 370.
    EXPECT_FLOAT_EQ(a.Value(), row.from + (row.half - row.from) * 2) << "end " << row.from << " -> " << row.to;
  }
}

TEST_F(TweenTest, ColourSmoothBlendsPerChannel) {
  LerpColor c;
  c.SmoothStep = true;
  c.Begin(Engine::Color(0, 0, 0, 0), Engine::Color(1, 1, 1, 1), 2, false);
  StepTo(0.5f);
  EXPECT_FLOAT_EQ(c.Value().g, 0.15625f);
}

TEST_F(TweenTest, RotationNormalisedBlendAlongShortArc) {
  const Engine::Quaternion a = Engine::Quaternion::identity;
  const Engine::Quaternion b = Engine::Quaternion::Euler(0, 90, 0);
  LerpRotation r;
  r.Begin(a, b, 2, false);
  StepTo(1);
  const Engine::Quaternion half = r.Value();
  EXPECT_NEAR(Engine::Quaternion::Angle(a, half), 45.0f, 0.05f);
  EXPECT_NEAR(std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z + half.w * half.w), 1.0f, 1e-6f);

  // The same rotation written with the opposite sign: no zero blend halfway.
  LerpRotation flip;
  // Negating all four components describes the same rotation, but a plain average with the
  // identity would go the long way round.
  flip.Begin(a, Engine::Quaternion(-b.x, -b.y, -b.z, -b.w), 2, false);
  StepTo(3);
  EXPECT_NEAR(Engine::Quaternion::Angle(flip.Value(), b), 0.0f, 0.05f);
  TearDown();
  SetUp();
  flip.Begin(a, Engine::Quaternion(-b.x, -b.y, -b.z, -b.w), 2, false);
  StepTo(1);
  EXPECT_NEAR(Engine::Quaternion::Angle(a, flip.Value()), 45.0f, 0.05f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  Step(1);
  Lerp scaled, real;
  scaled.Begin(0, 10, 2, false);
  real.Begin(0, 10, 2, true);
  // Stops scaled time after both tweens have begun; the next step still moves real time by 1
  // second, half of the real tween's 2.
  Engine::Time::SetTimeScale(0);
  Step(1);
  EXPECT_EQ(scaled.Value(), 0.0f);
  EXPECT_FLOAT_EQ(real.Value(), 5.0f);
}

}  // namespace
}  // namespace Tarvo::Framework

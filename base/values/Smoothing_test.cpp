/*
 * Checks the smoothing values by setting a Target, calling Update and comparing Current, Velocity
 * or the remaining distance with values worked out by hand. Cases that set the time to One give
 * Update an elapsed time of 1, so the rate or speed passed in is the whole step and the clock
 * plays no part. The spring and time scale cases depend on the clock instead: Step runs a frame
 * before Update so that there is elapsed time to read, and a changed time scale shows in the frame
 * stepped after it.
 */
#include "base/values/Smoothing.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/testing/TestClock.h"

namespace Tarvo::Framework {
namespace {

using SmoothingTest = Testing::ClockTest;

TEST_F(SmoothingTest, LerpSmoothingSteps) {
  struct Row {
    float smoothing;
    // Current expected after successive updates, starting from 0.
    std::vector<float> steps;
  };
  // The rate is limited to 0..1: 5 counts as 1 and lands at once, 0.5 halves the gap that is left
  // (10, 5, 2.5, 1.25), and -1 counts as 0 instead of moving away.
  const Row rows[] = {{5, {10, 10}}, {0.5f, {5, 7.5f, 8.75f}}, {0, {0, 0}}, {-1, {0}}};
  for (const Row& row : rows) {
    LerpSmoothing s;
    s.SetTime(SmoothingTime::One);
    s.SetTarget(10);
    for (float expected : row.steps) EXPECT_FLOAT_EQ(s.Update(row.smoothing), expected) << row.smoothing;
  }
}

TEST_F(SmoothingTest, VectorAndColourApproachesLandAndTreatNearValuesAsEqual) {
  LerpSmoothing2 v2;
  v2.SetTime(SmoothingTime::One);
  v2.SetTarget(Engine::Vector2(4, 0));
  EXPECT_FLOAT_EQ(v2.Update(0.5f).x, 2.0f);
  EXPECT_FLOAT_EQ(v2.Delta(), 2.0f);

  LerpSmoothing4 v4;
  v4.SetTime(SmoothingTime::One);
  v4.SetTarget(Engine::Vector4(1, 2, 3, 4));
  EXPECT_EQ(v4.Update(5).w, 4.0f);  // the factor is limited to 1
  EXPECT_EQ(v4.Delta(), 0.0f);

  LerpSmoothingColor c;
  c.SetTime(SmoothingTime::One);
  c.SetTarget(Engine::Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(c.Update(0.5f).g, 0.25f);

  // A squared distance below 1e-10 counts as arrived: nothing moves.
  LerpSmoothing3 near;
  near.SetTime(SmoothingTime::One);
  near.SetTarget(Engine::Vector3(1e-6f, 0, 0));
  // The squared distance is 1e-12, so Current stays at exactly 0; a plain half step would give
  // 5e-7.
  EXPECT_EQ(near.Update(0.5f).x, 0.0f);

  SmoothingParameters sp;
  Smoothing2 s2;
  s2.SetTarget(Engine::Vector2(10, 0));
  Step(0.1);
  const Engine::Vector2 moved = s2.Update(sp);
  EXPECT_GT(moved.x, 0.0f);
  EXPECT_EQ(moved.y, 0.0f);  // each component on its own
  EXPECT_EQ(s2.Velocity().y, 0.0f);
}

TEST_F(SmoothingTest, LinearSmoothingSteps) {
  LinearSmoothing s;
  s.SetTime(SmoothingTime::One);
  s.SetTarget(10);
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(s.Update(4));
  // The third step has only 2 left to go, less than 4, so it lands on 10, and the fourth stays
  // there.
  EXPECT_EQ(seen, (std::vector<float>{4, 8, 10, 10}));

  LinearSmoothing away;
  away.SetTime(SmoothingTime::One);
  away.SetTarget(10);
  EXPECT_EQ(away.Update(-2), -2.0f);  // a negative speed moves away

  LinearSmoothing3 v;
  v.SetTime(SmoothingTime::One);
  v.SetTarget(Engine::Vector3(3, 4, 0));
  // The speed limits the length of the whole move: 2.5 of the distance 5 is half the way, so x is
  // 1.5, not 2.5.
  EXPECT_FLOAT_EQ(v.Update(2.5f).x, 1.5f);
  EXPECT_EQ(v.Update(10).y, 4.0f);
}

TEST_F(SmoothingTest, AnglesWrapAroundTheShortWay) {
  struct Row {
    float step, expected;
  };
  // From 350 to 10 is 20 degrees upwards. A step of 5 stops at 355, while 20.5 and 30 reach the
  // Target and give it as written, 10 and not 370.
  for (const Row& row : {Row{30, 10}, Row{5, 355}, Row{20.5f, 10}}) {
    LinearSmoothingAngle a;
    a.SetTime(SmoothingTime::One);
    a.SetCurrent(350);
    a.SetTarget(10);
    EXPECT_FLOAT_EQ(a.Update(row.step), row.expected) << row.step;
  }
  LerpSmoothingAngle l;
  l.SetCurrent(350);
  l.SetTarget(10);
  EXPECT_FLOAT_EQ(l.DeltaAngle(), 20.0f);
  l.SetTime(SmoothingTime::One);
  EXPECT_FLOAT_EQ(l.Update(0.5f), 360.0f);  // not wrapped

  LinearSmoothingAngle d;
  d.SetCurrent(350);
  d.SetTarget(10);
  // The sign is opposite to DeltaAngle above, because this one measures from Target to Current.
  EXPECT_FLOAT_EQ(d.Delta(), -20.0f);
}

TEST_F(SmoothingTest, ScaledTimeStandsStillAtTimeScaleZero) {
  Step(0.1);
  Engine::Time::SetTimeScale(0);
  // The scale takes effect on the elapsed time of a new frame, so this step has to follow
  // SetTimeScale.
  Step(0.1);
  LerpSmoothing scaled;
  scaled.SetTarget(10);
  EXPECT_EQ(scaled.Update(5), 0.0f);
  LerpSmoothing unscaled;
  unscaled.SetTime(SmoothingTime::UnscaledDeltaTime);
  unscaled.SetTarget(10);
  // Rate 5 over 0.1 s gives the factor 0.5, half of the way to 10.
  EXPECT_FLOAT_EQ(unscaled.Update(5), 5.0f);
}

TEST_F(SmoothingTest, SpringStopsAtTimeScaleZeroKeepingVelocity) {
  SmoothingParameters sp;
  sp.SmoothType = SmoothType::DampSpeedAndTime;
  sp.Time = SmoothingTime::UnscaledDeltaTime;  // even an unscaled time stops
  Smoothing s;
  s.SetTarget(10);
  Step(0.1);
  s.Update(sp);
  const float v = s.Velocity();
  const float c = s.Current();
  // The spring must be moving before the stop, or an unchanged velocity would prove nothing.
  ASSERT_GT(v, 0.0f);
  Engine::Time::SetTimeScale(0);
  Step(0.1);
  EXPECT_EQ(s.Update(sp), c);
  EXPECT_EQ(s.Velocity(), v);
}

TEST_F(SmoothingTest, SpringApproachesWithoutOvershootAndHonoursMaxSpeed) {
  SmoothingParameters sp;
  sp.SmoothType = SmoothType::DampSpeed;
  sp.SmoothTime = 0.3f;
  sp.MaxSpeed = 5;
  Smoothing s;
  s.SetTarget(10);
  float last = 0;
  for (int i = 0; i < 200; ++i) {
    Step(0.05);
    const float now = s.Update(sp);
    EXPECT_LE(now, 10.0f);
    // MaxSpeed 5 over 0.05 s allows 0.25 a frame; the 1e-4 leaves room for float rounding.
    EXPECT_LE(now - last, 5 * 0.05f + 1e-4f) << "frame " << i;
    last = now;
  }
  EXPECT_NEAR(last, 10.0f, 1e-3f);

  Smoothing3 v;
  v.SetTarget(Engine::Vector3(3, 4, 0));
  for (int i = 0; i < 5; ++i) {
    Step(0.05);
    v.Update(sp);
    // The limit holds for the length of the vector, so after i + 1 frames it is at most 0.25 x (i
    // + 1) from the origin.
    EXPECT_LE(Engine::Vector3::Distance(v.Current(), Engine::Vector3(0, 0, 0)), 5 * 0.05f * (i + 1) + 1e-4f);
  }
}

TEST_F(SmoothingTest, WritingCurrentZeroesVelocityButTargetDoesNot) {
  SmoothingParameters sp;
  Smoothing s;
  s.SetTarget(10);
  Step(0.1);
  s.Update(sp);
  ASSERT_NE(s.Velocity(), 0.0f);
  s.SetTarget(20);
  EXPECT_NE(s.Velocity(), 0.0f);
  s.SetCurrent(5);
  EXPECT_EQ(s.Velocity(), 0.0f);
  // Gives the spring a velocity again, so that Reset has one to clear.
  s.Update(sp);
  s.Reset(3);
  EXPECT_EQ(s.Velocity(), 0.0f);
  EXPECT_EQ(s.Target(), 3.0f);
}

TEST_F(SmoothingTest, Smoothing4MovesOnlyTheComponentAway) {
  SmoothingParameters sp;
  Smoothing4 s;
  s.Reset(Engine::Vector4(1, 2, 3, 4));
  s.SetTarget(Engine::Vector4(1, 2, 9, 4));
  Step(0.1);
  const Engine::Vector4 c = s.Update(sp);
  // Compared exactly: a component already at its target must not drift, even by rounding.
  EXPECT_EQ(c.x, 1.0f);
  EXPECT_EQ(c.y, 2.0f);
  EXPECT_GT(c.z, 3.0f);
  EXPECT_EQ(c.w, 4.0f);
  EXPECT_EQ(s.Velocity().x, 0.0f);
  EXPECT_EQ(s.Velocity().w, 0.0f);
}

TEST_F(SmoothingTest, SpringAngleTurnsTheShortWay) {
  SmoothingParameters sp;
  SmoothingAngle a;
  a.Reset(350);
  a.SetTarget(10);
  Step(0.1);
  // Chasing the plain number 10 would turn downwards from 350.
  EXPECT_GT(a.Update(sp), 350.0f);
  EXPECT_FLOAT_EQ(SmoothingAngle().DeltaAngle(), 0.0f);
}

TEST_F(SmoothingTest, GetTimeTable) {
  Step(0.25);
  EXPECT_FLOAT_EQ(Smoothing::GetTime(SmoothingTime::DeltaTime), 0.25f);
  EXPECT_FLOAT_EQ(Smoothing::GetTime(SmoothingTime::UnscaledDeltaTime), 0.25f);
  EXPECT_EQ(Smoothing::GetTime(SmoothingTime::One), 1.0f);
  // The enum has int as its fixed underlying type, so values outside its list are valid to cast
  // and must fall back to 1.
  EXPECT_EQ(Smoothing::GetTime(static_cast<SmoothingTime>(7)), 1.0f);
  EXPECT_EQ(Smoothing::GetTime(static_cast<SmoothingTime>(-1)), 1.0f);
}

TEST_F(SmoothingTest, LerpSmoothingQuaternionLandsAndMeasures) {
  LerpSmoothingQuaternion q(Engine::Quaternion::identity);
  q.SetTime(SmoothingTime::One);
  q.SetTarget(Engine::Quaternion::Euler(0, 90, 0));
  EXPECT_NEAR(q.Delta(), 90.0f, 0.01f);
  q.Update(0.5f);
  EXPECT_NEAR(q.Delta(), 45.0f, 0.05f);
  q.Update(1);
  // A factor of 1 must land on the Target with no angle left, hence no tolerance here.
  EXPECT_EQ(q.Delta(), 0.0f);
}

}  // namespace
}  // namespace Tarvo::Framework

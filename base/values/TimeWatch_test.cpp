/*
 * Moves a test clock to chosen moments and compares what a TimeWatch then answers. Nothing ticks
 * the watch, so a test begins it, steps the clock and reads it again; the order of those steps
 * decides the expected numbers. Most tests use scaled time, and the last two set it against real
 * time, which runs on at time scale 0 and within a frame.
 */
#include "base/values/TimeWatch.h"

#include <gtest/gtest.h>

#include <string>

#include "base/testing/TestClock.h"

namespace Tarvo::Framework {
namespace {

// The expected answers of the queries at one moment. over and enabledAndOver differ only for an
// idle watch, which is over without being enabled.
struct Reading {
  bool enabled, over, enabledAndOver, enabledButNotOver;
  float elapsed, left, percent;
};

void Expect(const TimeWatch& tw, const Reading& r, const std::string& what) {
  EXPECT_EQ(tw.IsEnabled(), r.enabled) << what;
  EXPECT_EQ(tw.IsOver(), r.over) << what;
  EXPECT_EQ(tw.IsEnabledAndOver(), r.enabledAndOver) << what;
  EXPECT_EQ(tw.IsEnabledButNotOver(), r.enabledButNotOver) << what;
  EXPECT_FLOAT_EQ(tw.ElapsedTime(), r.elapsed) << what;
  EXPECT_FLOAT_EQ(tw.TimeLeft(), r.left) << what;
  EXPECT_FLOAT_EQ(tw.Percent(), r.percent) << what;
}

// Idle reads as over and yet has Percent 0, unlike a finished run of positive length, which has 1.
constexpr Reading kIdle{false, true, false, false, 0, 0, 0};

class TimeWatchTest : public Testing::ClockTest {
 protected:
  // Runs frames until scaled time reaches t.
  void StepTo(float t) { Step(t - Engine::Time::time()); }
  // A fresh clock for each row of a table.
  void ResetAndStepTo(float t) {
    // Without a new clock the second row would ask StepTo for 10 - 11, a step backwards. Calling
    // the pair in this order also leaves one SetUp open for the TearDown that gtest runs at the
    // end.
    TearDown();
    SetUp();
    StepTo(t);
  }
};

TEST_F(TimeWatchTest, NeverBegunAndEndedReadAsIdle) {
  TimeWatch never;
  Expect(never, kIdle, "never begun");

  StepTo(10);
  TimeWatch tw;
  tw.Begin(2, false);
  StepTo(11);
  tw.End();
  Expect(tw, kIdle, "ended");
  // End clears the start and the clock choice but leaves the end and the length; the queries
  // ignore those while the watch is disabled.
  EXPECT_EQ(tw.StartTime(), 0.0f);
  EXPECT_EQ(tw.OverTime(), 12.0f);  // kept from the last run
  EXPECT_EQ(tw.Length(), 2.0f);
  EXPECT_FALSE(tw.UseRealTime());
}

TEST_F(TimeWatchTest, ScaledRunReadings) {
  StepTo(10);
  TimeWatch tw;
  tw.Begin(2, false);
  EXPECT_EQ(tw.StartTime(), 10.0f);
  EXPECT_EQ(tw.OverTime(), 12.0f);
  struct Row {
    float at;
    Reading r;
  };
  const Row rows[] = {
      {10, {true, false, false, true, 0, 2, 0}},
      {11, {true, false, false, true, 1, 1, 0.5f}},
      {12, {true, true, true, false, 2, 0, 1}},  // exactly at the end: over
      {13, {true, true, true, false, 3, 0, 1}},  // elapsed keeps growing, percent stays 1
  };
  // One watch serves the rows in turn, so their times must not go down.
  for (const Row& row : rows) {
    StepTo(row.at);
    Expect(tw, row.r, "at " + std::to_string(row.at));
  }
}

TEST_F(TimeWatchTest, ZeroAndNegativeLengthsAreOverAtOnce) {
  StepTo(5);
  TimeWatch zero;
  zero.Begin(0, false);
  // A length of 0 has its own case in Percent, which gives 1 instead of dividing 0 by 0.
  Expect(zero, {true, true, true, false, 0, 0, 1}, "length 0, same frame");
  Step(0.5);
  Expect(zero, {true, true, true, false, 0.5f, 0, 1}, "length 0, next frame");

  TimeWatch negative;
  negative.Begin(-1, false);
  Expect(negative, {true, true, true, false, 0, 0, 0}, "negative, same frame");
  Step(0.5);
  // 0.5 / -1 is -0.5, which Percent raises to 0, so this watch is over with no progress.
  Expect(negative, {true, true, true, false, 0.5f, 0, 0}, "negative, next frame");
}

TEST_F(TimeWatchTest, BeginOrAddExtendsARunningWatchAndRestartsAnOverOne) {
  struct Case {
    float addAt;
    float startTime, overTime, length;
  };
  // At 11 the end 12 and the length 2 both grow by 1. At 12 the time is no longer before the end,
  // so Begin runs afresh with length 1.
  const Case cases[] = {
      {11, 10, 13, 3},  // running: extended, start kept
      {12, 12, 13, 1},  // exactly over: restarted from now
      {14, 14, 15, 1},  // long over: restarted
  };
  for (const Case& c : cases) {
    ResetAndStepTo(10);
    TimeWatch tw;
    tw.Begin(2, false);
    StepTo(c.addAt);
    // The restarted rows therefore read real time, and their starts of 12 and 14 rely on Step
    // moving both clocks alike.
    tw.BeginOrAdd(1, true);  // the clock choice only counts when restarting
    const std::string what = "added at " + std::to_string(c.addAt);
    EXPECT_EQ(tw.StartTime(), c.startTime) << what;
    EXPECT_EQ(tw.OverTime(), c.overTime) << what;
    EXPECT_EQ(tw.Length(), c.length) << what;
    if (c.addAt == 11) {
      EXPECT_FALSE(tw.UseRealTime()) << what;
      // Extending lowers the progress: 1 s of 2 was a half, 1 s of 3 is a third.
      EXPECT_FLOAT_EQ(tw.Percent(), 1.0f / 3.0f) << what;
    }
  }
  TimeWatch idle;
  idle.BeginOrAdd(4, false);
  EXPECT_TRUE(idle.IsEnabled());
  EXPECT_EQ(idle.Length(), 4.0f);
}

TEST_F(TimeWatchTest, WritingLengthKeepsTheEnd) {
  StepTo(10);
  TimeWatch tw;
  tw.Begin(2, false);
  StepTo(11);
  tw.SetLength(4);
  EXPECT_EQ(tw.OverTime(), 12.0f);
  EXPECT_FLOAT_EQ(tw.TimeLeft(), 1.0f);
  // 1 s elapsed of the new length 4. With the end still at 12, this watch will be over at Percent
  // 0.5.
  EXPECT_FLOAT_EQ(tw.Percent(), 0.25f);
}

TEST_F(TimeWatchTest, TimeScaleZeroStopsScaledButNotRealTime) {
  StepTo(1);
  TimeWatch scaled, real;
  scaled.Begin(1, false);
  real.Begin(1, true);
  Engine::Time::SetTimeScale(0);
  Step(5);
  EXPECT_FALSE(scaled.IsOver());
  EXPECT_FLOAT_EQ(scaled.ElapsedTime(), 0.0f);
  EXPECT_TRUE(real.IsOver());
  EXPECT_TRUE(real.IsEnabledAndOver());
  Engine::Time::SetTimeScale(1);
  Step(1);
  // The pause only put the end off: scaled time stood at 1 and now reaches the end at 2.
  EXPECT_TRUE(scaled.IsOver());
}

TEST_F(TimeWatchTest, RealTimeMovesInsideAFrame) {
  Step(1);
  TimeWatch real, scaled;
  real.Begin(0.5f, true);
  scaled.Begin(0.5f, false);
  // Moves real time past the 0.5 s without running a frame.
  AdvanceRealTime(0.6);
  EXPECT_TRUE(real.IsOver());
  EXPECT_FALSE(scaled.IsOver());  // scaled time is fixed within the frame
}

}  // namespace
}  // namespace Tarvo::Framework

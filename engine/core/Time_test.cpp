#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class FixedCounter : public Component {
 public:
  int steps = 0;
  float seenDelta = 0;

 protected:
  void FixedUpdate() override {
    ++steps;
    seenDelta = Time::deltaTime();
  }
};

class TimeTest : public Testing::EngineFixture {};

TEST_F(TimeTest, FrameValuesAreFixedWithinAFrameAndScaled) {
  Step(0.5);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f) << "a long frame is capped at maximumDeltaTime";
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  Time::SetTimeScale(2.0f);
  Step(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.6f);
  clock().Advance(5.0);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.6) << "real time moves inside a frame";
  EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f + 0.2f) << "scaled time does not";
}

TEST_F(TimeTest, FixedStepsAsManyAsTimeOwes) {
  auto o = SceneObject::Create("o");
  auto& counter = o->AddComponent<FixedCounter>();
  Step(0.001);  // start
  counter.steps = 0;
  Step(0.1);
  EXPECT_EQ(counter.steps, 5);
  EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
  Time::SetTimeScale(0.0f);
  Step(0.1);
  EXPECT_EQ(counter.steps, 5) << "no fixed steps while time stands still";
  Time::SetTimeScale(1.0f);
  Step(0.01);
  EXPECT_EQ(counter.steps, 5);
  Step(0.015);
  EXPECT_EQ(counter.steps, 6);
}

TEST_F(TimeTest, TheRealClockStartsAtZero) {
  Time::SetClock(nullptr);
  EXPECT_LT(Time::realtimeSinceStartup(), 1.0);
  Engine::Frame();
  EXPECT_LT(Time::unscaledDeltaTime(), 1.0f);
}

TEST_F(TimeTest, RefusesNegativeOrInfiniteScaleAndFixedStep) {
  EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentOutOfRangeException);
  // Fixed time could never catch up with an infinite scaled time: the frame would not end.
  EXPECT_THROW(Time::SetTimeScale(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeException);
  EXPECT_THROW(Time::SetFixedDeltaTime(-0.01f), ArgumentOutOfRangeException);
  EXPECT_THROW(Time::SetFixedDeltaTime(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeException);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeTest, AFixedStepOfZeroRunsNoneAndOwesNoneAfterwards) {
  auto obj = SceneObject::Create("counter");
  auto& counter = obj->AddComponent<FixedCounter>();
  Time::SetFixedDeltaTime(0.0f);
  StepFrames(10, 0.02);
  EXPECT_EQ(counter.steps, 0);
  Time::SetFixedDeltaTime(0.02f);
  Step(0.02);
  EXPECT_EQ(counter.steps, 1) << "no backlog from the frozen frames";
}

}  // namespace
}  // namespace Engine

// EngineFixture: a GoogleTest fixture that starts every test from a fresh core
// (ResetCoreForTests) on a ManualClock. Step(dt) advances the clock by dt and runs
// one whole frame: fixed steps owed, start hooks, steps, routines, late steps, GUI
// passes, end-of-frame waits, deferred destroys. Log output is captured in logs.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/testing/LogCapture.h"

namespace Engine::Testing {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // One frame after dt seconds on the clock.
  void Step(double dt = 1.0 / 60.0);
  void StepFrames(int frames, double dt = 1.0 / 60.0);
  ManualClock& clock() { return *clock_; }

  LogCapture logs;

 private:
  std::shared_ptr<ManualClock> clock_;
};

}  // namespace Engine::Testing

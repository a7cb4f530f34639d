// Test support: a fresh core with a manual clock; Step(dt) advances the clock and
// runs one frame. Used by the tests of this folder only.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework::Testing {

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetEcho(false);
    Engine::ResetCoreForTests();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    Engine::Time::SetMaximumDeltaTime(1000.0f);
  }
  void TearDown() override {
    Engine::Shutdown();
    Engine::ResetCoreForTests();
    Engine::Time::SetClock(nullptr);
  }
  // Advances the clock by dt and runs one frame.
  void Step(double dt) {
    clock->Advance(dt);
    Engine::Frame();
  }
  // Moves real time only (inside the current frame).
  void AdvanceRealTime(double dt) { clock->Advance(dt); }

  std::shared_ptr<Engine::ManualClock> clock;
};

}  // namespace Tarvo::Framework::Testing

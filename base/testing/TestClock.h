// Test support for this folder: the engine's fixture (fresh core, manual clock,
// Step(dt) runs one frame) with long frames allowed, and real time moved alone.
#pragma once

#include "base/BaseReset.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework::Testing {

class ClockTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetBaseForTests();
    Engine::Time::SetMaximumDeltaTime(1000.0f);
  }
  void TearDown() override {
    Engine::Shutdown();
    EngineFixture::TearDown();
    ResetBaseForTests();
  }
  // Moves real time only (inside the current frame).
  void AdvanceRealTime(double dt) { clock().Advance(dt); }
};

}  // namespace Tarvo::Framework::Testing

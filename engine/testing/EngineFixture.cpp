#include "engine/testing/EngineFixture.h"

#include "engine/core/Engine.h"

namespace Engine::Testing {

void EngineFixture::SetUp() {
  ResetCoreForTests();
  clock_ = std::make_shared<ManualClock>();
  Time::SetClock(clock_);
}

void EngineFixture::TearDown() { ResetCoreForTests(); }

void EngineFixture::Step(double dt) {
  clock_->Advance(dt);
  Frame();
}

void EngineFixture::StepFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

}  // namespace Engine::Testing

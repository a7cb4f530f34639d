/*
 * Derives a frame rate from two marks: Mark stores the frame count and real time, and Rate divides
 * what has passed since, so 30 frames in 0.5 s give 60. Start chooses between the Measure routine
 * and the timed check in Update.
 */
#include "base/modules/FramePerSecond.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework::Modules {

void FramePerSecond::Start() {
  DynamicBehaviour::Start();
  Mark();
  if (Coroutine) {
    StartRoutine(Measure());
  } else {
    _UpdateTW.Begin(Frequency);
  }
}

void FramePerSecond::Mark() {
  _LastFrameCount = Engine::Time::frameCount();
  _LastTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
}

int FramePerSecond::Rate() const {
  const float elapsed = static_cast<float>(Engine::Time::realtimeSinceStartup()) - _LastTime;
  // No real time passed: keep the last value rather than dividing by zero.
  if (!(elapsed > 0.0f)) return _FPS;
  return Engine::Mathf::RoundToInt(static_cast<float>(Engine::Time::frameCount() - _LastFrameCount) / elapsed);
}

void FramePerSecond::Update() {
  DynamicBehaviour::Update();
  if (Coroutine || !_UpdateTW.IsEnabledAndOver()) return;
  _FPS = Rate();
  _UpdateTW.Begin(Frequency);
  // Must follow Rate, which reads the old mark; marking first would leave it no frames to count.
  Mark();
}

Engine::Routine FramePerSecond::Measure() {
  while (true) {
    Mark();
    co_await Engine::WaitForSeconds(Frequency);
    _FPS = Rate();
  }
}

}  // namespace Tarvo::Framework::Modules

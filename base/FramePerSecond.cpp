#include "base/FramePerSecond.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework {

void FramePerSecond::Start() {
  DynamicBehaviour::Start();
  BeginCount();
  if (UseRoutine) StartRoutine(Measure());
}

void FramePerSecond::BeginCount() {
  _Frames = 0;
  _Since = Engine::Time::realtimeSinceStartup();
}

void FramePerSecond::Measured() {
  const double elapsed = Engine::Time::realtimeSinceStartup() - _Since;
  // Rounded halves to even; a vanishing interval saturates rather than overflowing int.
  if (elapsed > 0.0) _FPS = Engine::Mathf::RoundToInt(static_cast<float>(static_cast<double>(_Frames) / elapsed));
  BeginCount();
}

void FramePerSecond::Update() {
  DynamicBehaviour::Update();
  ++_Frames;
  if (!UseRoutine && Engine::Time::realtimeSinceStartup() - _Since >= Frequency) Measured();
}

Engine::Routine FramePerSecond::Measure() {
  while (true) {
    co_await Engine::WaitForSecondsRealtime(Frequency);
    Measured();
  }
}

}  // namespace Tarvo::Framework

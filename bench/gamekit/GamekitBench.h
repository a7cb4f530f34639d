// The gameplay kit benchmarks' frame: a fresh core on a manual clock, and frames
// of 1/60 s through the whole engine.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Bench {

inline std::shared_ptr<Engine::ManualClock>& Clock() {
  static std::shared_ptr<Engine::ManualClock> clock;
  return clock;
}

inline void FreshCore() {
  Engine::Log::SetEcho(false);
  Engine::ResetCoreForTests();
  Clock() = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(Clock());
}

inline void RunFrame(double dt = 1.0 / 60.0) {
  Clock()->Advance(dt);
  Engine::Frame();
}

}  // namespace Bench

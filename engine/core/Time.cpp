#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct TimeState {
  std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
  double start = 0.0;
  double lastFrame = 0.0;
  double time = 0.0;
  double unscaledTime = 0.0;
  double delta = 0.0;
  double unscaledDelta = 0.0;
  double smoothDelta = 0.0;
  double fixedTime = 0.0;
  double fixedDelta = 0.02;
  double maximumDelta = 1.0 / 3.0;
  double levelLoadTime = 0.0;
  float scale = 1.0f;
  int frames = 0;
  bool inFixed = false;
};

// Every value at zero, read from clock (nullptr: the real one).
TimeState Fresh(std::shared_ptr<Clock> clock) {
  TimeState fresh;
  if (clock) fresh.clock = std::move(clock);
  fresh.start = fresh.clock->Now();
  fresh.lastFrame = fresh.start;
  return fresh;
}

TimeState& S() {
  static TimeState state = Fresh(nullptr);
  return state;
}

}  // namespace

double SteadyClock::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Time::time() { return static_cast<float>(S().inFixed ? S().fixedTime : S().time); }
float Time::deltaTime() { return static_cast<float>(S().inFixed ? S().fixedDelta : S().delta); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDelta); }
float Time::smoothDeltaTime() { return static_cast<float>(S().smoothDelta); }
double Time::realtimeSinceStartup() { return S().clock->Now() - S().start; }
float Time::timeSinceLevelLoad() { return static_cast<float>(S().time - S().levelLoadTime); }
float Time::timeScale() { return S().scale; }
void Time::SetTimeScale(float scale) {
  // An infinite scale would owe endless fixed steps in the next frame.
  if (!(scale >= 0.0f) || std::isinf(scale)) throw ArgumentOutOfRangeException("Time scale must be zero or positive and finite");
  S().scale = scale;
}
int Time::frameCount() { return S().frames; }
float Time::fixedDeltaTime() { return static_cast<float>(S().fixedDelta); }
void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds >= 0.0f) || std::isinf(seconds)) throw ArgumentOutOfRangeException("Fixed delta time must be zero or positive");
  S().fixedDelta = seconds;
}
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::fixedUnscaledDeltaTime() {
  return S().scale > 0.0f ? static_cast<float>(S().fixedDelta / S().scale) : static_cast<float>(S().fixedDelta);
}
bool Time::inFixedTimeStep() { return S().inFixed; }
float Time::maximumDeltaTime() { return static_cast<float>(S().maximumDelta); }
void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) throw ArgumentOutOfRangeException("Maximum delta time must be positive");
  S().maximumDelta = seconds;
}

void Time::SetClock(std::shared_ptr<Clock> clock) { S() = Fresh(std::move(clock)); }

Clock& Time::clock() { return *S().clock; }

namespace detail {

void TimeBeginFrame() {
  TimeState& s = S();
  const double now = s.clock->Now();
  const double raw = std::max(0.0, now - s.lastFrame);
  s.lastFrame = now;
  s.unscaledDelta = raw;
  s.unscaledTime += raw;
  s.delta = std::min(raw, s.maximumDelta) * s.scale;
  s.time += s.delta;
  s.smoothDelta = s.frames == 0 ? s.delta : s.smoothDelta + (s.delta - s.smoothDelta) * 0.2;
  ++s.frames;
}

// Fixed time trails scaled time; a step is owed while a whole step fits (with a
// little slack so that 0.1 s of frames at 0.02 s steps gives exactly 5 steps).
bool TimeNextFixedStep() {
  TimeState& s = S();
  // A step of 0 (a frozen slow motion) runs none; fixed time keeps up, so that
  // no backlog of steps is owed when a step is set again.
  if (s.fixedDelta <= 0) {
    s.fixedTime = s.time;
    s.inFixed = false;
    return false;
  }
  if (s.fixedTime + s.fixedDelta > s.time + 1e-7) {
    s.inFixed = false;
    return false;
  }
  s.fixedTime += s.fixedDelta;
  s.inFixed = true;
  return true;
}

void TimeEndFixedSteps() { S().inFixed = false; }

void TimeSceneLoaded() { S().levelLoadTime = S().time; }

}  // namespace detail
}  // namespace Engine

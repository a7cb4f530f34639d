#include "base/values/TimeWatch.h"

#include "engine/core/Time.h"

namespace Tarvo::Framework {

float TimeWatch::Now() const {
  if (_UseRealTime) return static_cast<float>(Engine::Time::realtimeSinceStartup());
  return Engine::Time::time();
}

void TimeWatch::Begin(float length, bool useRealTime) {
  _Length = length;
  _UseRealTime = useRealTime;
  const float now = Now();
  _IsEnabled = true;
  _StartTime = now;
  _OverTime = now + _Length;
}

void TimeWatch::BeginOrAdd(float length, bool useRealTime) {
  if (_IsEnabled && Now() < _OverTime) {
    _OverTime += length;
    _Length += length;
    return;
  }
  Begin(length, useRealTime);
}

void TimeWatch::End() {
  _IsEnabled = false;
  _UseRealTime = false;
  _StartTime = 0.0f;
}

namespace {
// Clock times are floats: a wait begun at one fixed step and read at a later one
// can miss its end by a few units in the last place. Ten microseconds absorb that.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

bool TimeWatch::IsOver() const { return !_IsEnabled || Now() >= _OverTime - kEndTolerance; }

bool TimeWatch::IsEnabledAndOver() const { return _IsEnabled && Now() >= _OverTime - kEndTolerance; }

bool TimeWatch::IsEnabledButNotOver() const { return _IsEnabled && Now() < _OverTime - kEndTolerance; }

float TimeWatch::ElapsedTime() const { return _IsEnabled ? Now() - _StartTime : 0.0f; }

float TimeWatch::TimeLeft() const {
  if (!_IsEnabled) return 0.0f;
  const float left = _OverTime - Now();
  return left > 0.0f ? left : 0.0f;
}

float TimeWatch::Percent() const {
  if (!_IsEnabled) return 0.0f;
  if (_Length == 0.0f) return 1.0f;
  const float p = (Now() - _StartTime) / _Length;
  if (!(p >= 0.0f)) return 0.0f;  // a NaN length never runs over: no progress
  if (p > 1.0f) return 1.0f;
  return p;
}

}  // namespace Tarvo::Framework

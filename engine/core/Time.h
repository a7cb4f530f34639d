// Time: the frame clock as components read it. Scaled values (time, deltaTime)
// are fixed within a frame and stand still at timeScale 0; unscaled values move
// with the clock whatever the scale; realtimeSinceStartup reads the clock on each
// call. Inside a fixed step, time and deltaTime answer the fixed step's values.
// The clock is injectable: the real one by default, a ManualClock in tests.
#pragma once

#include <memory>

namespace Engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a monotonic scale; only differences matter.
  virtual double Now() = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() override;
};

// A clock that moves only when told.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double now) { now_ = now; }

 private:
  double now_;
};

class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static double realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static float timeScale();
  // A negative or infinite scale is refused with an ArgumentOutOfRangeException.
  static void SetTimeScale(float scale);
  // Frames begun so far; 0 before the first frame.
  static int frameCount();
  static float fixedDeltaTime();
  // Zero or positive and finite (ArgumentOutOfRangeException otherwise); while
  // it is 0 no fixed steps run.
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float fixedUnscaledDeltaTime();
  static bool inFixedTimeStep();
  // The longest frame that scaled time and fixed steps account for.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // Replaces the clock and restarts every value at zero (nullptr: the real clock).
  static void SetClock(std::shared_ptr<Clock> clock);
  static Clock& clock();
};

}  // namespace Engine

// OrvelPlayer: the device's vibrator, the "vibrator" system service of the
// current activity, reached through the Java bridge and taken once on first use.
// It asks no platform: the desktop bridge's vibrator accepts every call and does
// nothing. Errors of the Java side are the bridge's JavaException. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace Tarvo::Plugins {

class OrvelPlayer {
 public:
  // The length of a plain Vibrate(), in milliseconds.
  static constexpr std::int64_t DefaultVibration = 400;

  static void Initialize();
  static bool HasVibrator() { return true; }
  static void Vibrate();
  static void Vibrate(std::int64_t milliseconds);
  // Alternating off and on durations; repeat is the index to repeat from, -1 none.
  static void Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
  static void CancelVibrate();

  static void ResetForTests();

 private:
  static bool _Initialized;
  static Engine::JavaObject _CurrentActivity;
  static Engine::JavaObject _Vibrator;
};

}  // namespace Tarvo::Plugins

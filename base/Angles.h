// The shortest signed angle in degrees from `from` to `to`, in (-180, 180]:
// d = (to - from) - 360*floor((to - from)/360), limited to 0..360, minus 360
// above 180. Shared by the range, tween and smoothing values.
#pragma once

#include <cmath>

namespace Tarvo::Framework {

inline float ShortestSignedAngle(float from, float to) {
  const float diff = to - from;
  float d = diff - std::floor(diff / 360.0f) * 360.0f;
  if (d < 0.0f) d = 0.0f;
  if (d > 360.0f) d = 360.0f;
  return d > 180.0f ? d - 360.0f : d;
}

}  // namespace Tarvo::Framework

#include "base/QuaternionBlend.h"

#include <algorithm>
#include <cmath>

namespace Tarvo::Framework {

float QuaternionDot(const Engine::Quaternion& a, const Engine::Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Engine::Quaternion NormalizedLerp(const Engine::Quaternion& a, const Engine::Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are one rotation: blending toward the nearer sign avoids the long
  // way round and a zero blend halfway.
  const float sign = QuaternionDot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float u = 1.0f - t;
  float x = a.x * u + b.x * sign * t;
  float y = a.y * u + b.y * sign * t;
  float z = a.z * u + b.z * sign * t;
  float w = a.w * u + b.w * sign * t;
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (!(len > 1e-12f)) return Engine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
  x /= len;
  y /= len;
  z /= len;
  w /= len;
  return Engine::Quaternion{x, y, z, w};
}

float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
  const float m = std::min(std::fabs(QuaternionDot(a, b)), 1.0f);
  if (m > 0.999999f) return 0.0f;
  return 2.0f * std::acos(m) * 57.29578f;
}

}  // namespace Tarvo::Framework

#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float from = current.magnitude();
  const float to = target.magnitude();
  const float length = from + std::clamp(to - from, -maxMagnitudeDelta, maxMagnitudeDelta);
  if (from < 1e-6f || to < 1e-6f) return Vector3::MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 a = current / from;
  const Vector3 b = target / to;
  const float angle = std::acos(std::clamp(Dot(a, b), -1.0f, 1.0f));
  if (angle <= maxRadiansDelta || angle < 1e-6f) return b * length;
  // A direction at right angles to a in the plane of a and b (any one when opposite).
  Vector3 side = b - a * Dot(a, b);
  if (side.magnitude() < 1e-6f) side = std::fabs(a.x) < 0.9f ? Cross(a, Vector3(1, 0, 0)) : Cross(a, Vector3(0, 1, 0));
  side = side.normalized();
  const float turn = std::max(maxRadiansDelta, -angle);
  return (a * std::cos(turn) + side * std::sin(turn)) * length;
}

}  // namespace Engine

// Ray: an origin and a unit direction, a value type. The constructor
// normalises the direction (a zero direction stays zero); assign a unit
// vector when setting `direction` by hand, or use SetDirection().
#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;

  constexpr Ray() = default;
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  void SetDirection(const Vector3& d) { direction = d.normalized(); }
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine

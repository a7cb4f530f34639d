// Bounds: an axis-aligned box given by its centre and extents (half sizes),
// a value type. Contains() and Intersects() include the faces. IntersectRay()
// reports hits at or ahead of the ray's origin; a ray starting inside hits at
// distance 0. Negative extents are kept as given (an empty, inverted box).
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // size is the full size; extents become half of it.
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
  constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  constexpr void SetMin(const Vector3& mn) { SetMinMax(mn, max()); }
  constexpr void SetMax(const Vector3& mx) { SetMinMax(min(), mx); }

  // Grows the box to hold the point (or the other box).
  constexpr void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  constexpr void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows each side by amount / 2 (the size by amount).
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  constexpr bool Contains(const Vector3& p) const {
    const Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  constexpr bool Intersects(const Bounds& b) const {
    const Vector3 mn = min(), mx = max(), bmn = b.min(), bmx = b.max();
    return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z && mx.z >= bmn.z;
  }
  // The point of the box nearest to p (p itself when inside).
  constexpr Vector3 ClosestPoint(const Vector3& p) const {
    const Vector3 mn = min(), mx = max();
    return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
  }
  constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

  bool IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
  }
  // Slab test. distance: from the origin to the entry point (0 from inside);
  // 0 when there is no hit.
  bool IntersectRay(const Ray& ray, float& distance) const {
    distance = 0.0f;
    float tNear = 0.0f;
    float tFar = Mathf::Infinity;
    const Vector3 mn = min(), mx = max();
    for (int axis = 0; axis < 3; ++axis) {
      const float o = ray.origin[axis], d = ray.direction[axis];
      if (std::fabs(d) < 1e-12f) {
        // Parallel to this slab: must already lie between its faces.
        if (o < mn[axis] || o > mx[axis]) return false;
        continue;
      }
      float t1 = (mn[axis] - o) / d;
      float t2 = (mx[axis] - o) / d;
      if (t1 > t2) { const float t = t1; t1 = t2; t2 = t; }
      tNear = Mathf::Max(tNear, t1);
      tFar = Mathf::Min(tFar, t2);
      if (tNear > tFar) return false;
    }
    distance = tNear;
    return true;
  }
  constexpr bool Equals(const Bounds& o) const { return center.Equals(o.center) && extents.Equals(o.extents); }
};

// Approximate, like the vectors it is made of.
constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace Engine

// Frustum: the six planes of a camera's view volume in world space, normals
// pointing inwards, in the order left, right, bottom, top, near, far. A box is
// seen when it is not wholly outside any one plane (a box touching a plane
// counts as inside); a point, when it is on the inner side of all six.
#pragma once

#include <array>
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace Engine {

struct Frustum {
  std::array<Plane, 6> planes;

  // From a projection times world-to-camera matrix (camera space looks along -z).
  static Frustum FromMatrix(const Matrix4x4& worldToClip);
  bool Intersects(const Bounds& box) const { return TestPlanesAABB(planes, box); }
  bool Contains(const Vector3& point) const;

  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box);
};

// Inline: the visibility pass runs it for every renderer and camera.
inline bool Frustum::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box) {
  const Vector3& e = box.extents;
  for (const Plane& p : planes) {
    // The box's corner furthest along the normal decides.
    const float reach = std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
    if (p.GetDistanceToPoint(box.center) + reach < 0) return false;
  }
  return true;
}

}  // namespace Engine

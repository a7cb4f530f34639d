/*
 * Turns each requested shape into Gizmos calls. Boxes, spheres, circles, planes and semi-capsules
 * end in Shape, which draws a cube or sphere under a given matrix; the overloads before it only
 * work out that matrix, the centre and the size. Arrows and polylines skip Shape and draw lines
 * under whatever matrix is current. The colour stays set afterwards, except that DrawPlane puts it
 * back.
 */
#include "base/editor/GizmosHelper.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Gizmos.h"

namespace Tarvo::Framework {

using Engine::Color;
using Engine::Gizmos;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// The modes are bit flags: SolidAndWire is 3, so 3 & 1 and 3 & 2 are both non-zero and both forms
// are drawn, while None matches neither. The casts are needed because an enum class has no & of
// its own.
bool Has(GizmosHelper::DrawColliderMode mode, GizmosHelper::DrawColliderMode bit) {
  return (static_cast<int>(mode) & static_cast<int>(bit)) != 0;
}

}  // namespace

// A cube uses all of size as its full extents; a sphere takes size.x as its radius and ignores y
// and z.
void GizmosHelper::Shape(const Matrix4x4& matrix, const Color& color, DrawColliderMode mode, bool sphere,
                         const Vector3& center, const Vector3& size) {
  Gizmos::SetColor(color);
  const Matrix4x4 previous = Gizmos::matrix();
  // Replaces the current matrix rather than multiplying into it, so a caller's own matrix has no
  // effect on the shape.
  Gizmos::SetMatrix(matrix);
  if (Has(mode, DrawColliderMode::Solid)) {
    if (sphere) {
      Gizmos::DrawSphere(center, size.x);
    } else {
      Gizmos::DrawCube(center, size);
    }
  }
  if (Has(mode, DrawColliderMode::Wire)) {
    if (sphere) {
      Gizmos::DrawWireSphere(center, size.x);
    } else {
      Gizmos::DrawWireCube(center, size);
    }
  }
  // Only the matrix is put back. A caller that needs its colour kept must save it before the call,
  // as DrawPlane does.
  Gizmos::SetMatrix(previous);
}

void GizmosHelper::DrawBox(const Matrix4x4& matrix, const Vector3& size, const Vector3& center, const Color& color,
                           DrawColliderMode mode) {
  Shape(matrix, color, mode, false, center, size);
}

void GizmosHelper::DrawBox(const Engine::Transform& transform, const Vector3& size, const Vector3& center,
                           const Color& color, DrawColliderMode mode) {
  DrawBox(transform.localToWorldMatrix(), size, center, color, mode);
}

void GizmosHelper::DrawBox(const Vector3& size, const Vector3& center, const Color& color, DrawColliderMode mode) {
  // With the identity matrix, size and centre are plain world coordinates.
  DrawBox(Matrix4x4::identity, size, center, color, mode);
}

void GizmosHelper::DrawBound(const Engine::Transform& transform, const Engine::Bounds& bounds, const Color& color,
                             DrawColliderMode mode) {
  // The bounds are read in the transform's local space; world-space bounds would have the
  // transform applied to them a second time.
  DrawBox(transform, bounds.size(), bounds.center, color, mode);
}

void GizmosHelper::DrawBoxCollider(const Engine::BoxCollider& collider, const Color& color, DrawColliderMode mode) {
  DrawBox(collider.transform(), collider.size(), collider.center(), color, mode);
}

void GizmosHelper::DrawSphereCollider(const Engine::SphereCollider& collider, const Color& color,
                                      DrawColliderMode mode) {
  DrawSphere(collider.transform(), collider.radius(), collider.center(), color, mode);
}

void GizmosHelper::DrawCollider(const Engine::Collider* collider, const Color& color, DrawColliderMode mode) {
  if (collider == nullptr || mode == DrawColliderMode::None) return;
  // The kind is found by cast, so a further collider kind needs its own branch here to be drawn.
  if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(collider)) {
    DrawBoxCollider(*box, color, mode);
  } else if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(collider)) {
    DrawSphereCollider(*sphere, color, mode);
  }
}

void GizmosHelper::DrawSphere(const Engine::Transform& transform, float radius, const Vector3& center,
                              const Color& color, DrawColliderMode mode) {
  // The radius is in local units and grows with the transform's scale: radius 3 under scale 2
  // reaches 6 in the world.
  Shape(transform.localToWorldMatrix(), color, mode, true, center, Vector3(radius, radius, radius));
}

void GizmosHelper::DrawCircle(const Vector3& center, float radius, const Color& color, DrawColliderMode mode) {
  // A y scale of 0 presses the sphere flat onto the horizontal plane through the centre.
  Shape(Matrix4x4::TRS(center, Quaternion::identity, Vector3(1, 0, 1)), color, mode, true, Vector3::zero,
        Vector3(radius, radius, radius));
}

void GizmosHelper::DrawPlane(const Vector3& position, const Vector3& normal, float size, const Color& color,
                             DrawColliderMode mode) {
  DrawPlane(position, normal, size, size, color, mode);
}

void GizmosHelper::DrawPlane(const Vector3& position, const Vector3& normal, float sizeX, float sizeZ,
                             const Color& color, DrawColliderMode mode) {
  const Color previous = Gizmos::color();
  // LookRotation turns local z onto the normal, so the 0.0001 depth lies along it, and sizeX and
  // sizeZ span the cube's local x and y.
  Shape(Matrix4x4::TRS(position, Quaternion::LookRotation(normal), Vector3::one), color, mode, false, Vector3::zero,
        Vector3(sizeX, sizeZ, 0.0001f));
  Gizmos::SetColor(previous);
}

void GizmosHelper::DrawSemiCapsule(const Vector3& center, float radius, float height, const Color& color,
                                   const Quaternion& rotation, DrawColliderMode mode) {
  // A unit sphere stretched per axis: radius 1 and height 2 reach 1 sideways and 2 both up and
  // down from the centre.
  Shape(Matrix4x4::TRS(center, rotation, Vector3(radius, height, radius)), color, mode, true, Vector3::zero,
        Vector3::one);
}

void GizmosHelper::DrawSemiCapsule(const Vector3& center, float radius, float height, const Color& color,
                                   DrawColliderMode mode) {
  DrawSemiCapsule(center, radius, height, color, Quaternion::identity, mode);
}

void GizmosHelper::DrawSemiCapsule(const Engine::Transform& transform, float radius, float height, const Color& color,
                                   DrawColliderMode mode) {
  DrawSemiCapsule(transform.position(), radius, height, color, transform.rotation(), mode);
}

void GizmosHelper::DrawSemiCapsule(const Engine::Transform& transform, float radius, float height, float center,
                                   const Color& color, DrawColliderMode mode) {
  // Here center is a distance along the object's up axis, not a point. It is not scaled, since
  // only position and rotation are taken from the transform.
  DrawSemiCapsule(transform.position() + transform.up() * center, radius, height, color, transform.rotation(), mode);
}

void GizmosHelper::DrawCubeBetween(const Vector3& pos1, const Vector3& pos2, float width, float height,
                                   const Color& color) {
  const Vector3 along = pos2 - pos1;
  // Points that coincide give no direction to look along, so the cube then stays unrotated.
  const Quaternion turn = along.magnitude() > 0.00001f ? Quaternion::LookRotation(along) : Quaternion::identity;
  // The cube sits at the midpoint with its z extent as long as the gap: (0,0,0) to (4,0,0) gives
  // centre (2,0,0) and depth 4.
  Shape(Matrix4x4::TRS((pos1 + pos2) * 0.5f, turn, Vector3::one), color, DrawColliderMode::Solid, false, Vector3::zero,
        Vector3(width, height, along.magnitude()));
}

void GizmosHelper::DrawArrow(const Vector3& from, const Vector3& to, const Color& color, float capSize,
                             int capResolution) {
  Gizmos::SetColor(color);
  Gizmos::DrawLine(from, to);
  const Vector3 along = to - from;
  const float length = along.magnitude();
  // The shaft is already drawn by now; without a length there is no direction for the cap, and the
  // division below would be by zero.
  if (length <= 0.00001f) return;
  const Vector3 dir = along / length;
  const int n = capResolution < 4 ? 4 : capResolution;
  const int step = 360 / n;
  const Quaternion rot = Quaternion::LookRotation(dir);
  for (int i = 0; i < n; ++i) {
    const float angle = static_cast<float>(-45 + i * step);
    // The right-hand factor applies first: up is spun around local z, then turned onto the shaft.
    // The cap's base is a ring of radius 0.4 * capSize, one capSize behind the tip.
    const Vector3 offset = (rot * Quaternion::AngleAxis(angle, Vector3::forward)) * (Vector3::up * (capSize * 0.4f));
    Gizmos::DrawLine(to - dir * capSize + offset, to);
  }
}

void GizmosHelper::DrawPolyLine(const std::vector<const Engine::Transform*>& waypoints, const Color& color) {
  // Returns before the colour is set, so a list that is too short changes nothing.
  if (waypoints.size() < 2) return;
  Gizmos::SetColor(color);
  for (size_t i = 1; i < waypoints.size(); ++i) {
    if (waypoints[i - 1] == nullptr || waypoints[i] == nullptr) continue;
    Gizmos::DrawLine(waypoints[i - 1]->position(), waypoints[i]->position());
  }
}

void GizmosHelper::DrawPolyLine(const std::vector<const Engine::Component*>& waypoints, const Color& color) {
  std::vector<const Engine::Transform*> transforms;
  transforms.reserve(waypoints.size());
  // A missing component stays in the list as null. Dropping it would join its two neighbours with
  // a line that should not be there.
  for (const Engine::Component* c : waypoints) transforms.push_back(c != nullptr ? &c->transform() : nullptr);
  DrawPolyLine(transforms, color);
}

void GizmosHelper::DrawPolyLine(const std::vector<Vector3>& waypoints, const Color& color) {
  if (waypoints.size() < 2) return;
  Gizmos::SetColor(color);
  for (size_t i = 1; i < waypoints.size(); ++i) Gizmos::DrawLine(waypoints[i - 1], waypoints[i]);
}

}  // namespace Tarvo::Framework

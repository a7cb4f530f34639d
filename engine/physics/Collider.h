// Colliders: the shapes of the physics world, on a scene object's pose (scale
// included). A collider belongs to the rigid body found on its object or
// its nearest ancestor (attachedRigidbody; nullptr: it stays where its transform
// puts it, and only bodies collide with it). A trigger reports overlaps and
// pushes nothing. Enabled colliders on active objects take part; disabling one
// removes it at once (sending the exits of its pairs). Shape values set after
// the collider joined the world are taken at the next step or query.
// bounds(): the world box around the shape. ClosestPoint(p): the point of the
// shape nearest to p, p itself when inside (a mesh answers for its box).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class Mesh;
class Rigidbody;
namespace detail {
struct PhysicsWorld;
struct ColliderShape;
struct ColliderState;
}  // namespace detail

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Rigidbody* attachedRigidbody() const;

  virtual Bounds bounds() const = 0;
  virtual Vector3 ClosestPoint(const Vector3& point) const = 0;
  Vector3 ClosestPointOnBounds(const Vector3& point) const { return bounds().ClosestPoint(point); }
  // This collider alone; false when it is not in the world.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  // Shape values changed: rebuilt at the next step or query.
  void ShapeChanged();

 private:
  friend struct detail::PhysicsWorld;
  // The shape in the collider's local space, scaled by `scale`.
  virtual std::unique_ptr<detail::ColliderShape> BuildShape(const Vector3& scale) const = 0;

  bool isTrigger_ = false;
  std::unique_ptr<detail::ColliderState> state_;
  int slot_ = -1;  // in the world's collider list
};

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; ShapeChanged(); }
  Bounds bounds() const override;
  Vector3 ClosestPoint(const Vector3& point) const override;

 private:
  std::unique_ptr<detail::ColliderShape> BuildShape(const Vector3& scale) const override;
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  Bounds bounds() const override;
  Vector3 ClosestPoint(const Vector3& point) const override;

 private:
  std::unique_ptr<detail::ColliderShape> BuildShape(const Vector3& scale) const override;
  float WorldRadius() const;
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

// Along the local axis `direction` (0 x, 1 y, 2 z); height includes both caps.
class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  int direction() const { return direction_; }
  void SetDirection(int axis) { direction_ = axis < 0 || axis > 2 ? 1 : axis; ShapeChanged(); }
  Bounds bounds() const override;
  Vector3 ClosestPoint(const Vector3& point) const override;

 private:
  std::unique_ptr<detail::ColliderShape> BuildShape(const Vector3& scale) const override;
  // The world ends of the inner segment and the world radius.
  void Segment(Vector3& a, Vector3& b, float& radius) const;
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// The mesh's triangles (a convex hull of its vertices when convex, and always on
// a moving body). No mesh: a collider without a shape, which nothing meets.
class MeshCollider : public Collider {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex) { convex_ = convex; ShapeChanged(); }
  Bounds bounds() const override;
  Vector3 ClosestPoint(const Vector3& point) const override;

 private:
  std::unique_ptr<detail::ColliderShape> BuildShape(const Vector3& scale) const override;
  std::shared_ptr<Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace Engine

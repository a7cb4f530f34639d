#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace Engine {

using detail::ColliderShape;
using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {

Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Mul(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }

// The box around a local box carried through a matrix.
Bounds Carry(const Matrix4x4& m, const Vector3& center, const Vector3& extents) {
  Bounds b;
  b.center = m.MultiplyPoint3x4(center);
  for (int row = 0; row < 3; ++row) {
    const float v = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y + std::fabs(m(row, 2)) * extents.z;
    (row == 0 ? b.extents.x : row == 1 ? b.extents.y : b.extents.z) = v;
  }
  return b;
}

std::unique_ptr<ColliderShape> Centered(std::unique_ptr<btCollisionShape> shape, const Vector3& center,
                                        const Vector3& scale) {
  auto s = std::make_unique<ColliderShape>();
  s->shape = std::move(shape);
  s->center = btTransform(btQuaternion::getIdentity(), ToBt(Mul(center, scale)));
  return s;
}

}  // namespace

// ---- Collider ----------------------------------------------------------------

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() {
  if (slot_ < 0) return;
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(true); }

void Collider::Awake() {}
void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(*this); }
void Collider::OnTransformParentChanged() { ShapeChanged(); }
void Collider::ShapeChanged() { PhysicsWorld::Get().ColliderChanged(*this); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (slot_ < 0) return false;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  const detail::ColliderState& s = *state_;
  if (!s.shape || !s.shape->shape) return false;
  const float length = std::min(maxDistance, 1e5f);
  if (!(length > 0)) return false;
  if (s.shape->primitive && ClosestPoint(ray.origin) == ray.origin) return false;
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  const btCollisionObject* obj = s.placedAlone ? s.own.object.get() : nullptr;
  btCollisionObject scratch;
  if (obj == nullptr) {
    scratch.setCollisionShape(s.shape->shape.get());
    obj = &scratch;
  }
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                  const_cast<btCollisionObject*>(obj), s.shape->shape.get(), w.ShapeWorld(*this), cb);
  if (!cb.hasHit()) return false;
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = ray.origin + ray.direction * hit.distance;
  hit.normal = FromBt(cb.m_hitNormalWorld).normalized();
  hit.collider = Ref<Collider>(const_cast<Collider*>(this));
  return true;
}

// ---- BoxCollider -------------------------------------------------------------

Bounds BoxCollider::bounds() const { return Carry(transform().localToWorldMatrix(), center_, Abs(size_) * 0.5f); }

Vector3 BoxCollider::ClosestPoint(const Vector3& point) const {
  const Transform& t = transform();
  const Vector3 local = t.InverseTransformPoint(point);
  const Vector3 e = Abs(size_) * 0.5f;
  const Vector3 lo = center_ - e, hi = center_ + e;
  if (local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y && local.z >= lo.z && local.z <= hi.z) {
    return point;
  }
  const Vector3 clamped(std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y), std::clamp(local.z, lo.z, hi.z));
  return t.TransformPoint(clamped);
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(const Vector3& scale) const {
  const Vector3 half = Mul(Abs(size_), Abs(scale)) * 0.5f;
  return Centered(std::make_unique<btBoxShape>(ToBt(half)), center_, scale);
}

// ---- SphereCollider ----------------------------------------------------------

float SphereCollider::WorldRadius() const { return std::fabs(radius_) * MaxAbs(transform().lossyScale()); }

Bounds SphereCollider::bounds() const {
  const float r = WorldRadius();
  Bounds b;
  b.center = transform().TransformPoint(center_);
  b.extents = Vector3(r, r, r);
  return b;
}

Vector3 SphereCollider::ClosestPoint(const Vector3& point) const {
  const Vector3 c = transform().TransformPoint(center_);
  const float r = WorldRadius();
  const Vector3 d = point - c;
  const float len = d.magnitude();
  if (len <= r) return point;
  return c + d * (r / len);
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(const Vector3& scale) const {
  return Centered(std::make_unique<btSphereShape>(std::fabs(radius_) * MaxAbs(scale)), center_, scale);
}

// ---- CapsuleCollider ---------------------------------------------------------

void CapsuleCollider::Segment(Vector3& a, Vector3& b, float& radius) const {
  const Transform& t = transform();
  const Vector3 s = Abs(t.lossyScale());
  const float axisScale = direction_ == 0 ? s.x : direction_ == 1 ? s.y : s.z;
  const float sideScale = direction_ == 0 ? std::max(s.y, s.z) : direction_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  radius = std::fabs(radius_) * sideScale;
  const float half = std::max(0.0f, std::fabs(height_) * axisScale * 0.5f - radius);
  Vector3 axis(direction_ == 0 ? 1.f : 0.f, direction_ == 1 ? 1.f : 0.f, direction_ == 2 ? 1.f : 0.f);
  const Vector3 c = t.TransformPoint(center_);
  const Vector3 dir = t.rotation() * axis;
  a = c - dir * half;
  b = c + dir * half;
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  float r;
  Segment(a, b, r);
  Bounds box;
  box.SetMinMax(Vector3::Min(a, b) - Vector3(r, r, r), Vector3::Max(a, b) + Vector3(r, r, r));
  return box;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& point) const {
  Vector3 a, b;
  float r;
  Segment(a, b, r);
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  const float t = len2 > 0 ? std::clamp(Vector3::Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const Vector3 q = a + ab * t;
  const Vector3 d = point - q;
  const float len = d.magnitude();
  if (len <= r) return point;
  return q + d * (r / len);
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
  const Vector3 s = Abs(scale);
  const float axisScale = direction_ == 0 ? s.x : direction_ == 1 ? s.y : s.z;
  const float sideScale = direction_ == 0 ? std::max(s.y, s.z) : direction_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  const float r = std::fabs(radius_) * sideScale;
  const float inner = std::max(0.0f, std::fabs(height_) * axisScale - 2 * r);
  std::unique_ptr<btCollisionShape> shape;
  if (direction_ == 0) shape = std::make_unique<btCapsuleShapeX>(r, inner);
  else if (direction_ == 2) shape = std::make_unique<btCapsuleShapeZ>(r, inner);
  else shape = std::make_unique<btCapsuleShape>(r, inner);
  return Centered(std::move(shape), center_, scale);
}

// ---- MeshCollider ------------------------------------------------------------

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

Bounds MeshCollider::bounds() const {
  if (!mesh_) {
    Bounds b;
    b.center = transform().position();
    return b;
  }
  const Bounds local = mesh_->bounds();
  return Carry(transform().localToWorldMatrix(), local.center, Abs(local.extents));
}

Vector3 MeshCollider::ClosestPoint(const Vector3& point) const { return bounds().ClosestPoint(point); }

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vector3& scale) const {
  auto s = std::make_unique<ColliderShape>();
  s->primitive = false;
  if (!mesh_ || mesh_->vertexCount() == 0) return s;
  const Rigidbody* body = attachedRigidbody();
  const bool hull = convex_ || (body != nullptr && !body->isKinematic());
  const auto& verts = mesh_->vertices();
  if (hull) {
    auto shape = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : verts) shape->addPoint(ToBt(Mul(v, scale)), false);
    shape->recalcLocalAabb();
    s->shape = std::move(shape);
    s->primitive = true;
    return s;
  }
  const auto& tris = mesh_->triangles();
  if (tris.size() < 3) return s;
  s->vertices.reserve(verts.size() * 3);
  for (const Vector3& v : verts) {
    const Vector3 p = Mul(v, scale);
    s->vertices.insert(s->vertices.end(), {p.x, p.y, p.z});
  }
  const int n = static_cast<int>(verts.size());
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    if (tris[i] < 0 || tris[i] >= n || tris[i + 1] < 0 || tris[i + 1] >= n || tris[i + 2] < 0 || tris[i + 2] >= n) continue;
    s->indices.insert(s->indices.end(), {tris[i], tris[i + 1], tris[i + 2]});
  }
  if (s->indices.empty()) return s;
  s->triangles = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(s->indices.size() / 3), s->indices.data(), 3 * static_cast<int>(sizeof(int)), n,
      s->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
  s->shape = std::make_unique<btBvhTriangleMeshShape>(s->triangles.get(), true);
  return s;
}

}  // namespace Engine

#include "engine/core/Transform.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A pose with a NaN or an infinity in it is refused: the transform keeps its pose,
// so a hostile number from data never spreads through the hierarchy.
bool Accepts(const Transform& t, bool finite, const char* what) {
  if (finite) return true;
  Log::Warning(std::string("The transform of '") + t.gameObject().Name() + "' refused a " + what +
               " that is not finite; it keeps its pose");
  return false;
}

}  // namespace

namespace {
std::uint64_t& Epoch() {
  static std::uint64_t epoch = 0;
  return epoch;
}
}  // namespace

std::uint64_t Transform::poseEpoch() { return Epoch(); }

namespace {
std::uint64_t& PhysicsEpoch() {
  static std::uint64_t epoch = 0;
  return epoch;
}
}  // namespace

std::uint64_t Transform::physicsEpoch() { return PhysicsEpoch(); }

void Transform::MarkPhysicsRelevant() {
  for (Transform* t = this; t != nullptr && !t->physicsRelevant_; t = t->parent()) t->physicsRelevant_ = true;
  ++PhysicsEpoch();
}

bool Transform::ChangedSince(std::uint64_t epoch) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t->changeEpoch_ > epoch) return true;
  }
  return false;
}

void Transform::Changed() {
  changeEpoch_ = ++Epoch();
  if (physicsRelevant_) ++PhysicsEpoch();
  hasChanged = true;
  OnPoseChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
  if (!Accepts(*this, Finite(p), "position")) return;
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  const Quaternion n = q.normalized();
  if (!Accepts(*this, Finite(n), "rotation")) return;
  localRotation_ = n;
  Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (!Accepts(*this, Finite(s), "scale")) return;
  localScale_ = s;
  Changed();
}

Transform* Transform::parent() const {
  SceneObject* p = gameObject().Parent();
  return p ? &p->transform() : nullptr;
}

SceneObject* Transform::parentObject() const { return gameObject().Parent(); }

int Transform::childCount() const { return gameObject().ChildCount(); }

Transform* Transform::GetChild(int index) const {
  SceneObject* c = gameObject().GetChild(index);
  return c ? &c->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
  Vector3 v = point;
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    v = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, v);
  }
  return v;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->worldToLocalMatrix().MultiplyPoint3x4(world) : world);
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (p == nullptr) return localScale_;
  return Vector3::Scale(p->lossyScale(), localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

void Transform::Translate(const Vector3& offset, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  const Quaternion turn = Quaternion::Euler(euler);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
    return;
  }
  const Quaternion world = rotation();
  SetRotation(turn * world);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  if (direction.sqrMagnitude() == 0.0f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::OnParentChanging(SceneObject* newParent, bool worldPositionStays) {
  if (physicsRelevant_ && newParent != nullptr) newParent->transform().MarkPhysicsRelevant();
  keepWorld_ = worldPositionStays;
  if (!keepWorld_) return;
  keptPosition_ = position();
  keptRotation_ = rotation();
  keptScale_ = lossyScale();
}

void Transform::OnParentChanged() {
  if (!keepWorld_) {
    Changed();
    return;
  }
  keepWorld_ = false;
  const Transform* p = parent();
  const Vector3 parentScale = p ? p->lossyScale() : Vector3::one;
  localScale_ = Vector3(SafeDivide(keptScale_.x, parentScale.x), SafeDivide(keptScale_.y, parentScale.y),
                        SafeDivide(keptScale_.z, parentScale.z));
  SetRotation(keptRotation_);
  SetPosition(keptPosition_);
}

}  // namespace Engine

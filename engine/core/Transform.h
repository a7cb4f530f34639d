// Transform: the pose of a scene object, always its first component. The
// hierarchy itself (parent, children, sibling order) lives on SceneObject; the
// transform keeps the local position, rotation and scale and derives the world
// pose through its parents. Angles are degrees, left-handed, y up, z forward.
// A Transform is never destroyed on its own: it goes with its object. A subclass
// added with AddComponent (a UI rectangle) replaces it and keeps its local pose.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  // The world scale as far as a scale can describe it (exact without skew).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward; }
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  // Each level's scale, rotation and offset applied in turn: the same point as
  // the world matrix gives, without building and multiplying matrices.
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  // Directions turn only; vectors also scale.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

  // Counts every pose change of every transform (moves, reparenting): modules
  // that mirror poses (physics) resync only when it moved.
  static std::uint64_t poseEpoch();
  // Whether this transform or one of its parents changed after poseEpoch() read `epoch`:
  // a walk up the parents, no matrix work.
  bool ChangedSince(std::uint64_t epoch) const;
  // Counts the pose changes of transforms that carry physics (marked, with their
  // parents, by MarkPhysicsRelevant; a marked transform marks a new parent too).
  static std::uint64_t physicsEpoch();
  void MarkPhysicsRelevant();

  void Translate(const Vector3& offset, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);

  Transform* parent() const;
  SceneObject* parentObject() const;
  int childCount() const;
  Transform* GetChild(int index) const;  // nullptr when out of range

  // Set by every pose change; cleared by whoever watches it.
  bool hasChanged = true;

 private:
  std::uint64_t changeEpoch_ = 0;  // poseEpoch() at this transform's last change
  bool physicsRelevant_ = false;

 protected:
  friend class SceneObject;
  friend struct detail::Lifecycle;
  // Called around a move under a new parent (nullptr: the scene root).
  virtual void OnParentChanging(SceneObject* newParent, bool worldPositionStays);
  virtual void OnParentChanged();
  virtual void OnPoseChanged() {}

 private:
  void Changed();
  Vector3 localPosition_ = Vector3::zero;
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;
  std::uint64_t poseVersion_ = 0;
  // World pose kept across a re-parenting that keeps it.
  bool keepWorld_ = false;
  Vector3 keptPosition_;
  Quaternion keptRotation_;
  Vector3 keptScale_;
};

}  // namespace Engine

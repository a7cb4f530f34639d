// Rigidbody: makes its object move under the physics world: gravity, forces,
// collisions with the colliders attached to it (its object's and those of
// descendants without a body of their own). Its centre of mass is the centre
// of its collider (the object's origin when it has several). After each fixed
// step the pose of a moving body is written to its transform; a transform moved
// by other code carries the body with it at the next step or query. A kinematic
// body is moved only by its transform or MovePosition/MoveRotation and pushes
// the others. Values set while the body is out of the world (object inactive,
// component disabled) are kept and used when it joins. Mass at or below 0 is
// refused (ArgumentOutOfRangeException).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

namespace detail {
struct PhysicsWorld;
struct BodyState;
}  // namespace detail

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear drag: each step the velocity is divided by (1 + drag * dt).
  float drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 worldCenterOfMass() const;

  // Applied in the next step (see ForceMode for what each does).
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `position` with `force` falling linearly to 0 at `radius`
  // (0: no fall-off) from the body's centre; nothing beyond it. upwardsModifier
  // lowers the centre of the push by that much, lifting the body.
  // The force at a world point: the push, and the turn about the centre of mass.
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  // Kinematic bodies move there in the next step (sweeping what they meet); other
  // bodies are placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::PhysicsWorld;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  int constraints_ = FreezeNone;
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace Engine

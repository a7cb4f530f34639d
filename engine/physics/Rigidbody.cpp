#include "engine/physics/Rigidbody.h"

#include "engine/core/Exceptions.h"
#include "engine/core/PropertyRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
  if (state_->slot < 0) return;
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveBody(*this);
}

void Rigidbody::Awake() {
  static const bool registered = [] {
    using R = PropertyRegistry;
    R::RegisterClass<Rigidbody>();
    R::AddProperty<Rigidbody, float>("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    R::AddProperty<Rigidbody, float>("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    R::AddProperty<Rigidbody, float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    R::AddProperty<Rigidbody, bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    R::AddProperty<Rigidbody, bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    R::AddProperty<Rigidbody, Vector3>("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    R::AddProperty<Rigidbody, Vector3>("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
    return true;
  }();
  (void)registered;
}
void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(*this); }

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0)) throw ArgumentOutOfRangeException("Mass must be positive");
  mass_ = mass;
  PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (state_->rigid) {
    state_->rigid->setGravity(use ? ToBt(PhysicsWorld::Get().gravity) : btVector3(0, 0, 0));
    state_->rigid->activate();
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detection_ = mode;
  PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetConstraints(int constraints) {
  constraints_ = constraints;
  PhysicsWorld::Get().BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
  if (state_->rigid && state_->proxy.inWorld) return FromBt(state_->rigid->getLinearVelocity());
  return state_->velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  state_->velocity = v;
  if (state_->rigid && !isKinematic_) {
    state_->rigid->setLinearVelocity(ToBt(v));
    state_->rigid->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (state_->rigid && state_->proxy.inWorld) return FromBt(state_->rigid->getAngularVelocity());
  return state_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  state_->angularVelocity = w;
  if (state_->rigid && !isKinematic_) {
    state_->rigid->setAngularVelocity(ToBt(w));
    state_->rigid->activate(true);
  }
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

Vector3 Rigidbody::worldCenterOfMass() const {
  const btVector3 offset = state_->proxy.offset.getOrigin();
  return transform().position() + transform().rotation() * FromBt(offset);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  const float dt = Time::fixedDeltaTime();
  switch (mode) {
    case ForceMode::Force: state_->pendingVelocity += force * (dt / mass_); break;
    case ForceMode::Acceleration: state_->pendingVelocity += force * dt; break;
    case ForceMode::Impulse: state_->pendingVelocity += force / mass_; break;
    case ForceMode::VelocityChange: state_->pendingVelocity += force; break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(transform().rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: state_->pendingTorque += torque; break;
    case ForceMode::Impulse: state_->pendingTorqueImpulse += torque; break;
    case ForceMode::Acceleration: state_->pendingAngular += torque * Time::fixedDeltaTime(); break;
    case ForceMode::VelocityChange: state_->pendingAngular += torque; break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (isKinematic_) return;
  AddForce(force, mode);
  AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vector3 centre = worldCenterOfMass();
  const Vector3 from = position - Vector3(0, upwardsModifier, 0);
  const float distance = (centre - position).magnitude();
  if (radius > 0 && distance > radius) return;
  const Vector3 d = centre - from;
  const float len = d.magnitude();
  if (len < 1e-6f) return;
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  AddForce(d * (force * falloff / len), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!isKinematic_) {
    transform().SetPosition(position);
    return;
  }
  if (!state_->hasTarget) state_->targetRotation = transform().rotation();
  state_->hasTarget = true;
  state_->targetPosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!isKinematic_) {
    transform().SetRotation(rotation);
    return;
  }
  if (!state_->hasTarget) state_->targetPosition = transform().position();
  state_->hasTarget = true;
  state_->targetRotation = rotation;
}

bool Rigidbody::IsSleeping() const {
  if (!state_->rigid || !state_->proxy.inWorld || isKinematic_) return false;
  return !state_->rigid->isActive();
}

void Rigidbody::Sleep() {
  if (!state_->rigid || isKinematic_) return;
  state_->rigid->setLinearVelocity(btVector3(0, 0, 0));
  state_->rigid->setAngularVelocity(btVector3(0, 0, 0));
  state_->rigid->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (state_->rigid) state_->rigid->activate(true);
}

}  // namespace Engine

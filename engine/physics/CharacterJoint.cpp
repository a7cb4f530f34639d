#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using detail::PhysicsWorld;

CharacterJoint::CharacterJoint() : state_(std::make_unique<detail::JointState>()) {}

CharacterJoint::~CharacterJoint() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveJoint(*this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  connected_ = Ref<Rigidbody>(body);
  if (!isActiveAndEnabled()) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.RemoveJoint(*this);
  w.AddJoint(*this);
}

void CharacterJoint::OnEnable() { PhysicsWorld::Get().AddJoint(*this); }
void CharacterJoint::OnDisable() { PhysicsWorld::Get().RemoveJoint(*this); }

}  // namespace Engine

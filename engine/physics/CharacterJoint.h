// CharacterJoint: a ball-and-socket joint with twist and swing limits between
// the body on its object and connectedBody (nullptr: a fixed point of the world),
// as ragdoll bones are joined. anchor is in the object's local space; axis is
// the twist axis, swingAxis the first swing axis, both local. The limits are
// degrees and are read when the joint joins the world (on enable, or when
// connectedBody changes). Without a Rigidbody on its object the joint does
// nothing.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Rigidbody;
namespace detail {
struct PhysicsWorld;
struct JointState;
}  // namespace detail

class CharacterJoint : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Rigidbody* connectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 anchor{0, 0, 0};
  Vector3 axis{1, 0, 0};
  Vector3 swingAxis{0, 1, 0};
  float lowTwistLimit = -20;
  float highTwistLimit = 70;
  float swing1Limit = 40;
  float swing2Limit = 40;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::PhysicsWorld;
  Ref<Rigidbody> connected_;
  std::unique_ptr<detail::JointState> state_;
};

}  // namespace Engine

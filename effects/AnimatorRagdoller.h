// AnimatorRagdoller: switches an animated character between its animator and a
// physics ragdoll, and back. States:
//   Animated     IsRagdolled = true  -> Ragdolled (bodies dynamic, continuous; freezers on; animator off)
//   Ragdolled    IsRagdolled = false -> BlendToAnim (bodies kinematic; get-up state played)
//   BlendToAnim  after RagdollToMecanimBlendTime -> Animated (no StateChanged)
// Other requests are ignored. Getting up plays GetUpFromBackState when the hip's
// forward points up, else GetUpFromBellyState; on the blend's first late step the
// root moves by the hip's offset and turns to the head-minus-feet heading plus
// GetUpRotationOffset; then every bone blends from its ragdolled pose (the hip's
// position too) to the animated one. With mesh colliders, those are on except
// while ragdolled and the rigid colliders only then; without, the rigid colliders
// stay as they are. A missing bone (RootBone, Head, LeftToes, RightToes,
// RootChildBody) is logged as an error naming it on start and leaves the
// component inert; so does one destroyed later (logged once, when next needed).
// The bodies are listed in joint order, RootChildBody once; a body, collider or
// freezer destroyed later is skipped.
#pragma once

#include <string>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Animator;
class Collider;
class MeshCollider;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework {

namespace Modules {
class FreezeTransform;
}

class AnimatorRagdoller : public Engine::Component {
 public:
  enum class RagdollState : int { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };
  struct BodyPart {
    Engine::Ref<Engine::Transform> transform;
    Engine::Vector3 storedPosition;
    Engine::Quaternion storedRotation;
  };

  Engine::Ref<Engine::Transform> RootBone;
  Engine::Ref<Engine::Transform> Head;
  Engine::Ref<Engine::Rigidbody> RootChildBody;
  Engine::Ref<Engine::Transform> LeftToes, RightToes;
  float RagdollToMecanimBlendTime = 0.5f;
  float GetUpRotationOffset = 0;
  std::string GetUpFromBellyState = "GetUpFromBelly";
  std::string GetUpFromBackState = "GetUpFromBack";

  Engine::Event<> StateChanged;

  bool IsRagdolled() const { return _State != RagdollState::Animated; }
  void SetIsRagdolled(bool value);
  void Toggle() { SetIsRagdolled(_State == RagdollState::Animated); }
  RagdollState State() const { return _State; }
  // The live bodies; valid for the caller's current call.
  std::vector<Engine::Rigidbody*> GetRigidbodies() const;
  void SetKinematic(bool isKinematic);
  void EnableFreezes(bool enable);
  void UpdateColliders();
  bool IsInert() const { return _Inert; }

 protected:
  void Start() override;
  virtual void OnStateChanged();
  void LateUpdate() override;

 private:
  // False, and inert from then on, once a required bone was destroyed.
  bool BonesPresent();

  RagdollState _State = RagdollState::Animated;
  bool _CheckMecanimToGetUpTransition = false;
  TimeWatch _RagdollToAnimBlendTimeTW;
  Engine::Vector3 _RagdolledHipPosition, _RagdolledHeadPosition, _RagdolledFeetPosition;
  std::vector<BodyPart> _BodyParts;
  // Found under the root bone on start; the bones' owners may destroy any of them.
  Engine::Ref<Engine::Animator> _Animator;
  std::vector<Engine::Ref<Engine::Rigidbody>> _Rigidbodis;
  std::vector<Engine::Ref<Engine::Collider>> _RigidColliders;  // empty where a body has none
  std::vector<Engine::Ref<Engine::MeshCollider>> _MeshColliders;
  std::vector<Engine::Ref<Modules::FreezeTransform>> _Freezes;
  int _GetUpFromBellyStateHash = -1, _GetUpFromBackStateHash = -1;
  bool _Inert = true;  // until a start with every bone found
};

}  // namespace Tarvo::Framework

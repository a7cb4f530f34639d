#include "effects/AnimatorRagdoller.h"

#include <algorithm>

#include "base/MathHelper.h"
#include "base/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "input/TransformModules.h"

namespace Tarvo::Framework {

void AnimatorRagdoller::Start() {
  _Animator = gameObject().GetComponent<Engine::Animator>();
  _State = RagdollState::Animated;
  // The Part reads these without a check; a missing one is named instead.
  const std::pair<const char*, bool> required[] = {{"RootBone", static_cast<bool>(RootBone)},
                                                   {"Head", static_cast<bool>(Head)},
                                                   {"LeftToes", static_cast<bool>(LeftToes)},
                                                   {"RightToes", static_cast<bool>(RightToes)},
                                                   {"RootChildBody", static_cast<bool>(RootChildBody)}};
  for (const auto& [name, present] : required) {
    if (!present) {
      Engine::Log::Error(std::string("AnimatorRagdoller: ") + name + " is not set; the ragdoller does nothing");
      return;
    }
  }
  _Inert = false;
  // A negative hash would mean "none"; the animator's are never negative.
  auto hash = [](const std::string& name) { return name.empty() ? -1 : Engine::Animator::StringToHash(name); };
  _GetUpFromBellyStateHash = hash(GetUpFromBellyState);
  _GetUpFromBackStateHash = hash(GetUpFromBackState);

  Engine::Component& root = *RootBone;
  _Rigidbodis.clear();
  for (Engine::CharacterJoint* joint : root.GetComponentsInChildren<Engine::CharacterJoint>(true)) {
    Engine::Rigidbody* body = joint->gameObject().GetComponent<Engine::Rigidbody>();
    if (body != nullptr && std::find(_Rigidbodis.begin(), _Rigidbodis.end(), body) == _Rigidbodis.end()) _Rigidbodis.push_back(body);
  }
  if (std::find(_Rigidbodis.begin(), _Rigidbodis.end(), RootChildBody.Get()) == _Rigidbodis.end()) _Rigidbodis.push_back(RootChildBody.Get());
  _RigidColliders.clear();
  for (Engine::Rigidbody* body : _Rigidbodis) {
    Engine::Collider* c = body->gameObject().GetComponent<Engine::CapsuleCollider>();
    if (c == nullptr) c = body->gameObject().GetComponent<Engine::BoxCollider>();
    _RigidColliders.push_back(c);
  }
  _MeshColliders.clear();
  for (Engine::MeshCollider* m : root.GetComponentsInChildren<Engine::MeshCollider>(true)) {
    if (m->attachedRigidbody() != nullptr) _MeshColliders.push_back(m);
  }
  for (Engine::Rigidbody* body : _Rigidbodis) Utility::SetKinematic(body, true);
  _Freezes = root.GetComponentsInChildren<Modules::FreezeTransform>(true);
  for (Modules::FreezeTransform* f : _Freezes) f->SetEnabled(false);
  _BodyParts.clear();
  for (Engine::Transform* t : root.GetComponentsInChildren<Engine::Transform>(true)) _BodyParts.push_back({Engine::Ref<Engine::Transform>(t), {}, {}});
  UpdateColliders();
}

void AnimatorRagdoller::SetKinematic(bool isKinematic) {
  for (Engine::Rigidbody* body : _Rigidbodis) {
    Utility::SetKinematic(body, isKinematic);
    if (!isKinematic) body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
  }
}

void AnimatorRagdoller::EnableFreezes(bool enable) {
  for (Modules::FreezeTransform* f : _Freezes) f->SetEnabled(enable);
}

void AnimatorRagdoller::UpdateColliders() {
  if (_MeshColliders.empty()) return;
  for (Engine::MeshCollider* m : _MeshColliders) m->SetEnabled(_State != RagdollState::Ragdolled);
  for (Engine::Collider* c : _RigidColliders) {
    if (c != nullptr) c->SetEnabled(_State == RagdollState::Ragdolled);
  }
}

void AnimatorRagdoller::OnStateChanged() {
  UpdateColliders();
  StateChanged.Raise();
}

void AnimatorRagdoller::SetIsRagdolled(bool value) {
  if (_Inert) return;
  if (value) {
    if (_State != RagdollState::Animated) return;
    SetKinematic(false);
    EnableFreezes(true);
    if (_Animator != nullptr) _Animator->SetEnabled(false);
    _State = RagdollState::Ragdolled;
    OnStateChanged();
    return;
  }
  if (_State != RagdollState::Ragdolled) return;
  _RagdolledFeetPosition = (LeftToes->position() + RightToes->position()) * 0.5f;
  _RagdolledHeadPosition = Head->position();
  Engine::Transform& hip = RootChildBody->transform();
  _RagdolledHipPosition = hip.position();
  for (Engine::Rigidbody* body : _Rigidbodis) Utility::SetKinematic(body, true);
  _RagdollToAnimBlendTimeTW.Begin(RagdollToMecanimBlendTime);
  _CheckMecanimToGetUpTransition = true;
  if (_Animator != nullptr) _Animator->SetEnabled(true);
  _State = RagdollState::BlendToAnim;
  for (BodyPart& part : _BodyParts) {
    if (Engine::Transform* t = part.transform.Get()) {
      part.storedRotation = t->rotation();
      part.storedPosition = t->position();
    }
  }
  const int state = hip.forward().y > 0 ? _GetUpFromBackStateHash : _GetUpFromBellyStateHash;
  if (state >= 0 && _Animator != nullptr) _Animator->CrossFade(state, 0);
  OnStateChanged();
}

void AnimatorRagdoller::LateUpdate() {
  if (_Inert || _State != RagdollState::BlendToAnim) return;
  Engine::Transform& hip = RootChildBody->transform();
  if (_CheckMecanimToGetUpTransition) {
    const Engine::Vector3 offset = _RagdolledHipPosition - hip.position();
    transform().SetPosition(transform().position() + offset);
    Engine::Vector3 along = _RagdolledHeadPosition - _RagdolledFeetPosition;
    along.y = 0;
    const float heading = MathHelper::HorizontalAngle(along);
    transform().SetRotation(Engine::Quaternion::Euler(0, heading + GetUpRotationOffset, 0));
    _CheckMecanimToGetUpTransition = false;
    EnableFreezes(false);
  }
  const float t = std::clamp(_RagdollToAnimBlendTimeTW.Percent(), 0.0f, 1.0f);
  for (BodyPart& part : _BodyParts) {
    Engine::Transform* bone = part.transform.Get();
    if (bone == nullptr) continue;
    if (bone == &hip) bone->SetPosition(part.storedPosition + (bone->position() - part.storedPosition) * t);
    bone->SetRotation(Engine::Quaternion::Slerp(part.storedRotation, bone->rotation(), t));
  }
  if (_RagdollToAnimBlendTimeTW.IsOver()) {
    _RagdollToAnimBlendTimeTW.End();
    _State = RagdollState::Animated;
  }
}

}  // namespace Tarvo::Framework

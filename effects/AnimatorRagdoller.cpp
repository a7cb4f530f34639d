/*
 * Moves a character's bones between its animator and a set of physics bodies. Start collects
 * everything found under the root bone into reference lists, and the later methods walk those
 * lists, skipping entries whose object is gone. SetIsRagdolled switches at once in both
 * directions, but getting up only records the lying pose there; LateUpdate then blends it frame by
 * frame with the pose the animator has put on the bones. BonesPresent guards both, because they
 * dereference the required bones unchecked.
 */
#include "effects/AnimatorRagdoller.h"

#include <algorithm>

#include "base/helpers/MathHelper.h"
#include "base/helpers/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "input/modules/TransformModules.h"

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
  // Cleared only once every reference has passed, since BonesPresent fails while it is set: a
  // request made before Start has no effect.
  _Inert = false;
  // A negative hash would mean "none"; the animator's are never negative.
  auto hash = [](const std::string& name) { return name.empty() ? -1 : Engine::Animator::StringToHash(name); };
  // Hashed once here, so a state name changed after Start goes unnoticed.
  _GetUpFromBellyStateHash = hash(GetUpFromBellyState);
  _GetUpFromBackStateHash = hash(GetUpFromBackState);

  Engine::Component& root = *RootBone;
  std::vector<Engine::Rigidbody*> bodies;
  for (Engine::CharacterJoint* joint : root.GetComponentsInChildren<Engine::CharacterJoint>(true)) {
    Engine::Rigidbody* body = joint->gameObject().GetComponent<Engine::Rigidbody>();
    // A body with two joints is met twice but kept once.
    if (body != nullptr && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
  }
  // A root child without a joint of its own is not found by the loop above.
  if (std::find(bodies.begin(), bodies.end(), RootChildBody.Get()) == bodies.end()) bodies.push_back(RootChildBody.Get());
  _Rigidbodis.assign(bodies.begin(), bodies.end());
  _RigidColliders.clear();
  for (Engine::Rigidbody* body : bodies) {
    // The capsule wins over the box when a body has both.
    Engine::Collider* c = body->gameObject().GetComponent<Engine::CapsuleCollider>();
    if (c == nullptr) c = body->gameObject().GetComponent<Engine::BoxCollider>();
    _RigidColliders.emplace_back(c);
  }
  _MeshColliders.clear();
  for (Engine::MeshCollider* m : root.GetComponentsInChildren<Engine::MeshCollider>(true)) {
    // Mesh colliders without a body are not tracked, so they neither get switched nor count as
    // present in UpdateColliders.
    if (m->attachedRigidbody() != nullptr) _MeshColliders.emplace_back(m);
  }
  for (Engine::Rigidbody* body : bodies) Utility::SetKinematic(body, true);
  _Freezes.clear();
  for (Modules::FreezeTransform* f : root.GetComponentsInChildren<Modules::FreezeTransform>(true)) {
    f->SetEnabled(false);
    _Freezes.emplace_back(f);
  }
  _BodyParts.clear();
  // The pose fields stay blank here; SetIsRagdolled fills them before the blend can read them.
  for (Engine::Transform* t : root.GetComponentsInChildren<Engine::Transform>(true)) _BodyParts.push_back({Engine::Ref<Engine::Transform>(t), {}, {}});
  UpdateColliders();
}

std::vector<Engine::Rigidbody*> AnimatorRagdoller::GetRigidbodies() const {
  std::vector<Engine::Rigidbody*> out;
  out.reserve(_Rigidbodis.size());
  for (const auto& body : _Rigidbodis) {
    if (Engine::Rigidbody* b = body.Get()) out.push_back(b);
  }
  return out;
}

bool AnimatorRagdoller::BonesPresent() {
  if (_Inert) return false;
  const std::pair<const char*, bool> required[] = {{"RootBone", static_cast<bool>(RootBone)},
                                                   {"Head", static_cast<bool>(Head)},
                                                   {"LeftToes", static_cast<bool>(LeftToes)},
                                                   {"RightToes", static_cast<bool>(RightToes)},
                                                   {"RootChildBody", static_cast<bool>(RootChildBody)}};
  for (const auto& [name, present] : required) {
    if (!present) {
      Engine::Log::Error(std::string("AnimatorRagdoller: ") + name + " was destroyed; the ragdoller does nothing");
      // Later calls return at the top, so only the first missing bone in table order is ever
      // logged.
      _Inert = true;
      return false;
    }
  }
  return true;
}

void AnimatorRagdoller::SetKinematic(bool isKinematic) {
  for (const auto& ref : _Rigidbodis) {
    Engine::Rigidbody* body = ref.Get();
    if (body == nullptr) continue;
    Utility::SetKinematic(body, isKinematic);
    if (!isKinematic) body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
  }
}

void AnimatorRagdoller::EnableFreezes(bool enable) {
  for (const auto& f : _Freezes) {
    if (f) f->SetEnabled(enable);
  }
}

void AnimatorRagdoller::UpdateColliders() {
  // With nothing to stand in for them, the rigid colliders must not be switched off. A destroyed
  // mesh collider keeps its entry, so the list still counts as filled.
  if (_MeshColliders.empty()) return;
  for (const auto& m : _MeshColliders) {
    if (m) m->SetEnabled(_State != RagdollState::Ragdolled);
  }
  for (const auto& c : _RigidColliders) {
    if (c) c->SetEnabled(_State == RagdollState::Ragdolled);
  }
}

void AnimatorRagdoller::OnStateChanged() {
  // Colliders first, so listeners already find them matching the new state.
  UpdateColliders();
  StateChanged.Raise();
}

void AnimatorRagdoller::SetIsRagdolled(bool value) {
  if (!BonesPresent()) return;
  if (value) {
    if (_State != RagdollState::Animated) return;
    SetKinematic(false);
    EnableFreezes(true);
    // A running animator would overwrite the bones the bodies now move.
    if (_Animator != nullptr) _Animator->SetEnabled(false);
    _State = RagdollState::Ragdolled;
    OnStateChanged();
    return;
  }
  if (_State != RagdollState::Ragdolled) return;
  // Measured before the animator is enabled again, while the bones still lie where physics left
  // them.
  _RagdolledFeetPosition = (LeftToes->position() + RightToes->position()) * 0.5f;
  _RagdolledHeadPosition = Head->position();
  Engine::Transform& hip = RootChildBody->transform();
  _RagdolledHipPosition = hip.position();
  for (const auto& body : _Rigidbodis) {
    if (body) Utility::SetKinematic(body.Get(), true);
  }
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
  // A level hip (y exactly 0) counts as lying on the belly.
  const int state = hip.forward().y > 0 ? _GetUpFromBackStateHash : _GetUpFromBellyStateHash;
  if (state >= 0 && _Animator != nullptr) _Animator->CrossFade(state, 0);
  OnStateChanged();
}

void AnimatorRagdoller::LateUpdate() {
  if (_State != RagdollState::BlendToAnim || !BonesPresent()) return;
  Engine::Transform& hip = RootChildBody->transform();
  if (_CheckMecanimToGetUpTransition) {
    // The hip now holds its animated position. With the root at the origin, a lying hip at (3,
    // 0.2, 4) and an animated one at (0, 1, 0), the root moves by (3, -0.8, 4).
    const Engine::Vector3 offset = _RagdolledHipPosition - hip.position();
    transform().SetPosition(transform().position() + offset);
    Engine::Vector3 along = _RagdolledHeadPosition - _RagdolledFeetPosition;
    // Flattened so that a body on a slope yields a heading only.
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
    // Only the hip blends its position; the others follow their parents. From x = 3 to x = 5 at t
    // = 0.5 gives 4.
    if (bone == &hip) bone->SetPosition(part.storedPosition + (bone->position() - part.storedPosition) * t);
    // World rotations: a bone's animated rotation already includes what this loop did to its
    // parent.
    bone->SetRotation(Engine::Quaternion::Slerp(part.storedRotation, bone->rotation(), t));
  }
  // Checked after the blend so the last frame is still written. Colliders need no update, as both
  // states want the same ones.
  if (_RagdollToAnimBlendTimeTW.IsOver()) {
    _RagdollToAnimBlendTimeTW.End();
    _State = RagdollState::Animated;
  }
}

}  // namespace Tarvo::Framework

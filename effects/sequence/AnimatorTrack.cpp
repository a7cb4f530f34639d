#include "effects/sequence/AnimatorTrack.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Quaternion.h"

namespace Tarvo::Framework::Sequence {
namespace {

// A serialized Duration of 0 would divide by zero in a replayed update.
float SafeDuration(float d) { return d > 0.001f ? d : 0.001f; }

float Progress(float time, float fireTime, float duration) {
  return std::clamp((time - fireTime) / SafeDuration(duration), 0.0f, 1.0f);
}

}  // namespace

void BooleanAnimatorKey::FireEvent() {
  if (Engine::Animator* a = Animator.Get()) a->SetBool(_ParameterName, _Value);
}
void IntengerAnimatorKey::FireEvent() {
  if (Engine::Animator* a = Animator.Get()) a->SetInteger(_ParameterName, _Value);
}
void TriggerAnimatorKey::FireEvent() {
  if (Engine::Animator* a = Animator.Get()) a->SetTrigger(_ParameterName);
}

void FloatAnimatorKey::SetDuration(float duration) { _Duration = std::max(duration, 0.001f); }
void FloatAnimatorKey::StartEvent() {
  if (Engine::Animator* a = Animator.Get()) _StartValue = a->GetFloat(_ParameterName);
}
void FloatAnimatorKey::UpdateEvent(float time) {
  Engine::Animator* a = Animator.Get();
  if (a == nullptr) return;
  const float f = Progress(time, FireTime(), _Duration);
  a->SetFloat(_ParameterName, _StartValue + (_Value - _StartValue) * f);
}
void FloatAnimatorKey::FinishEvent() {
  if (Engine::Animator* a = Animator.Get()) a->SetFloat(_ParameterName, _Value);
}

void LookAtAnimatorKey::FireEvent() {
  Engine::Animator* a = Animator.Get();
  if (a == nullptr) return;
  a->SetLookAtPosition(_LookAtPosition);
  a->SetLookAtWeight(_Weight, _BodyWeight, _HeadWeight, _EyesWeight, _ClampWeight);
}

void IkPositionAnimatorKey::FireEvent() {
  Engine::Animator* a = Animator.Get();
  if (a == nullptr) return;
  a->SetIKPosition(_Goal, _GoalPosition);
  a->SetIKPositionWeight(_Goal, _Weight);
}

void IkRotationAnimatorKey::FireEvent() {
  Engine::Animator* a = Animator.Get();
  if (a == nullptr) return;
  // Degrees to radians as the authoring tools store them, then the engine's rotation.
  const float k = 0.017453292f;
  const Engine::Vector3 radians(_GoalRotation.x * k, _GoalRotation.y * k, _GoalRotation.z * k);
  const float toDegrees = 57.29578f;
  a->SetIKRotation(_Goal, Engine::Quaternion::Euler(radians.x * toDegrees, radians.y * toDegrees, radians.z * toDegrees));
  a->SetIKRotationWeight(_Goal, _Weight);
}

void LayerWeightAnimatorKey::SetDuration(float duration) { _Duration = std::max(duration, 0.001f); }
void LayerWeightAnimatorKey::StartEvent() {
  if (Engine::Animator* a = Animator.Get()) {
    _StartWeight = a->GetLayerWeight(_LayerIndex);
  } else {
    _StartWeight = _Weight > 0.5f ? 0.0f : 1.0f;
  }
}
void LayerWeightAnimatorKey::UpdateEvent(float time) {
  Engine::Animator* a = Animator.Get();
  if (a == nullptr) return;
  const float f = Progress(time, FireTime(), _Duration);
  a->SetLayerWeight(_LayerIndex, _StartWeight + (_Weight - _StartWeight) * f);
}
void LayerWeightAnimatorKey::FinishEvent() {
  if (Engine::Animator* a = Animator.Get()) a->SetLayerWeight(_LayerIndex, _Weight);
}

void CrossFadeAnimatorKey::FireEvent() {
  if (Engine::Animator* a = Animator.Get()) a->CrossFade(_StateName, _TransitionDuration, _Layer, _NormalizedTime);
}

void AnimatorTrack::InitializeEvent(EventOrientedKey& key) {
  auto* k = dynamic_cast<AnimatorKey*>(&key);
  if (k == nullptr) throw Engine::InvalidCastException("AnimatorTrack needs AnimatorKey keys");
  k->Animator = _Animator;
}

void AnimatorTrack::Evaluate(float time) {
  EventOrientedTrack::Evaluate(time);
  Engine::Animator* a = Animator();
  if (a == nullptr || Engine::Application::isPlaying()) return;
  if (_Preview && DeltaTime() != 0.0f) a->Advance(DeltaTime());
}

void AnimatorTrack::ResetParameters() {
  Engine::Animator* a = Animator();
  if (a == nullptr) return;
  using P = Engine::AnimatorControllerParameterType;
  for (const Parameter& p : _Parameters) {
    switch (p.ParameterType) {
      case P::Float: a->SetFloat(p.Name, p.DefaultFloat); break;
      case P::Int: a->SetInteger(p.Name, p.DefaultInt); break;
      case P::Bool: a->SetBool(p.Name, p.DefaultBool); break;
      case P::Trigger: a->ResetTrigger(p.Name); break;
    }
  }
  if (!_StartStateName.empty()) a->CrossFade(_StartStateName, 0.0f, 0, 0.0f);
}

void AnimatorTrack::Seek(float time) {
  EventOrientedTrack::Seek(time);
  Engine::Animator* a = Animator();
  if (a == nullptr || (!Engine::Application::isPlaying() && !_Preview)) return;
  ResetParameters();
  float previous = 0.0f;
  float last = 0.0f;
  if (!Keys.empty() && Index() >= 0) {
    for (int i = 0; i <= Index(); ++i) {
      EventOrientedKey* key = Keys[static_cast<std::size_t>(i)].get();
      if (key == nullptr) continue;
      const float t = key->FireTime();
      if (t - previous > 0.0f) a->Advance(t - previous);
      InitializeEvent(*key);
      if (!key->IsSingleExecution() && time <= t + key->Length()) {
        key->StartEvent();
        key->UpdateEvent(time);
      } else {
        key->FireEvent();
      }
      previous = last = t;
    }
  }
  if (time > last) {
    const float half = (time - last) / 2.0f;
    a->Advance(half);
    a->Advance(half);
  }
}

}  // namespace Tarvo::Framework::Sequence

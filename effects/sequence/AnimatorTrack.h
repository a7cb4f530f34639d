// AnimatorTrack: an event track that drives an Animator with AnimatorKeys
// (parameters, look-at and IK goals, layer weights, cross-fades). Seek replays:
// the parameters are reset to the track's defaults, the start state entered,
// then every key up to the seek time is fired with the animator stepped through
// the time between keys (a ranged key still running lands on its value there).
// In the authoring tools' preview each evaluation steps the animator by the
// time difference. A missing Animator makes keys and seeks do nothing; a key of
// another kind throws InvalidCastException. Ranged keys (FloatAnimatorKey,
// LayerWeightAnimatorKey) keep a Duration of at least 0.001 s.
#pragma once

#include <string>
#include <vector>

#include "effects/sequence/EventTrack.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework::Sequence {

class AnimatorKey : public EventOrientedKey {
 public:
  Engine::Ref<Engine::Animator> Animator;  // filled by the track
  bool IsSingleExecution() const override { return true; }
};

class ParameterAnimatorKey : public AnimatorKey {
 public:
  std::string _ParameterName;
  const std::string& ParameterName() const { return _ParameterName; }
};

class BooleanAnimatorKey : public ParameterAnimatorKey {
 public:
  bool _Value = false;
  void FireEvent() override;
};

class IntengerAnimatorKey : public ParameterAnimatorKey {
 public:
  int _Value = 0;
  void FireEvent() override;
};

class TriggerAnimatorKey : public ParameterAnimatorKey {
 public:
  void FireEvent() override;
};

// Ranged: from the parameter's value at the start to FloatValue over Duration.
class FloatAnimatorKey : public ParameterAnimatorKey {
 public:
  float _Value = 0.0f;
  float _StartValue = 0.0f;

  float Duration() const { return _Duration; }
  // Stores at least 0.001.
  void SetDuration(float duration);

  bool IsSingleExecution() const override { return false; }
  float Length() const override { return Duration(); }
  void UpdateEvent(float time) override;
  void StartEvent() override;
  void FinishEvent() override;
  void FireEvent() override { FinishEvent(); }

 private:
  float _Duration = 0.0f;
};

class LookAtAnimatorKey : public AnimatorKey {
 public:
  Engine::Vector3 _LookAtPosition;
  float _Weight = 0, _BodyWeight = 0, _HeadWeight = 0, _EyesWeight = 0, _ClampWeight = 0;
  void FireEvent() override;
};

class IkPositionAnimatorKey : public AnimatorKey {
 public:
  Engine::AvatarIKGoal _Goal = Engine::AvatarIKGoal::LeftFoot;
  Engine::Vector3 _GoalPosition;
  float _Weight = 0;
  void FireEvent() override;
};

class IkRotationAnimatorKey : public AnimatorKey {
 public:
  Engine::AvatarIKGoal _Goal = Engine::AvatarIKGoal::LeftFoot;
  Engine::Vector3 _GoalRotation;  // Euler angles, degrees
  float _Weight = 0;
  void FireEvent() override;
};

// Ranged: from the layer's weight at the start to Weight over Duration.
class LayerWeightAnimatorKey : public AnimatorKey {
 public:
  int _LayerIndex = 0;
  float _Weight = 0.0f;
  float _StartWeight = 0.0f;

  float Duration() const { return _Duration; }
  void SetDuration(float duration);

  bool IsSingleExecution() const override { return false; }
  float Length() const override { return Duration(); }
  void UpdateEvent(float time) override;
  void StartEvent() override;
  void FinishEvent() override;
  void FireEvent() override { FinishEvent(); }

 private:
  float _Duration = 0.0f;
};

class CrossFadeAnimatorKey : public AnimatorKey {
 public:
  std::string _StateName = "Idle";
  float _TransitionDuration = 0.3f;
  float _NormalizedTime = 0.0f;
  int _Layer = 0;
  void FireEvent() override;
};

class AnimatorTrack : public EventOrientedTrack {
 public:
  struct Parameter {
    std::string Name;
    Engine::AnimatorControllerParameterType ParameterType = Engine::AnimatorControllerParameterType::Float;
    bool DefaultBool = false;
    int DefaultInt = 0;
    float DefaultFloat = 0.0f;
  };

  Engine::Ref<Engine::Animator> _Animator;
  std::string _StartStateName = "Idle";
  bool _Preview = true;
  std::vector<Parameter> _Parameters;

  Engine::Animator* Animator() const { return _Animator.Get(); }

  TrackType Type() const override { return TrackType::Animator; }
  void Evaluate(float time) override;
  void Seek(float time) override;
  void ResetParameters();

 protected:
  void InitializeEvent(EventOrientedKey& key) override;
};

}  // namespace Tarvo::Framework::Sequence

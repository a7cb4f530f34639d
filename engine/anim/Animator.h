// Animator: plays an AnimatorController - parameters (float, int, bool, trigger),
// named layers with weights, states over clips and transitions on parameter
// conditions - and poses the bones below its object each frame after the steps
// (before the late steps), unless stepped by hand (Advance(dt), which may go back).
//
// Names are hashed by StringToHash: stable, never negative, so -1 alone means
// "none". A state's full path is "Layer.State" or "Layer.Machine.State". Unknown
// parameters, states and layers are a scene's configuration error: logged as a
// warning, nothing changes, reads answer 0/false. Look-at and IK goals are held
// as values for whoever solves them. The controller is shared, read only.
// SetTrace hands every call that changes the animator to a sink (tests, tools);
// writeCount counts parameter writes (benchmarks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseBlender.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
  };
  struct State {
    std::string name;
    std::string machine;  // sub-state machine, "" for none
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
  };
  struct Condition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int from = -1;  // state index in the layer; -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.25f;  // seconds
  };
  struct Layer {
    std::string name;
    float defaultWeight = 1.0f;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
  };

  std::vector<Parameter> parameters;
  std::vector<Layer> layers;

  // Builders: each answers the index of what it added.
  int AddParameter(std::string name, AnimatorControllerParameterType type);
  int AddLayer(std::string name, float defaultWeight = 1.0f);
  int AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip = nullptr, std::string machine = {});
  Transition& AddTransition(int layer, int from, int to, float duration = 0.25f);
};

// What a layer plays: hashes of the state's full path and short name (0 when none).
struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool IsName(std::string_view name) const;
};

class Animator : public Component {
 public:
  using Trace = std::function<void(const std::string&)>;

  Animator();
  ~Animator() override;

  static int StringToHash(std::string_view name);

  // Builds the parameter values (defaults), layers (weights, default states).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
  // Parameters to their defaults, layers to their default states and weights.
  void Rebind();

  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  // Moves towards `value` as if damped over dampTime seconds for deltaTime.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(StringToHash(name), value, dampTime, deltaTime);
  }
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool IsParameterControlledByCurve(std::string_view name) const { return IsParameterControlledByCurve(StringToHash(name)); }
  bool IsParameterControlledByCurve(int id) const;

  int layerCount() const { return static_cast<int>(_layers.size()); }
  // "" / -1 when out of range or unknown.
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // Cross-fades to the state (short name, full path or either's hash) over a
  // duration normalised to the current state's length; layer -1 searches every
  // layer. The state starts at normalizedTime.
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedTime = 0.0f) {
    CrossFade(StringToHash(stateName), normalizedDuration, layer, normalizedTime);
  }
  void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTime = 0.0f);
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
    CrossFade(StringToHash(stateName), 0.0f, layer, normalizedTime);
  }

  // Steps the state machines by dt seconds (negative goes back; transitions are
  // taken only going forward) and poses the bones.
  void Advance(float dt);
  // false: only Advance(dt) steps it.
  bool autoUpdate() const { return _autoUpdate; }
  void SetAutoUpdate(bool automatic) { _autoUpdate = automatic; }

  void SetLookAtPosition(const Vector3& position);
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                       float clampWeight = 0.5f);
  Vector3 lookAtPosition() const { return _lookAt; }
  // weight, body, head, eyes, clamp.
  const float* lookAtWeights() const { return _lookAtWeights; }
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  Quaternion GetIKRotation(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;

  void SetTrace(Trace trace) { _trace = std::move(trace); }
  std::int64_t writeCount() const { return _writes; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    int hash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float value = 0.0f;  // every kind, as a float
    bool byCurve = false;
  };
  struct LayerRun {
    float weight = 1.0f;
    int current = -1;
    float currentTime = 0.0f;  // seconds into the current state
    int next = -1;
    float nextTime = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
    int firstMeta = 0;  // this layer's first entry in _meta
  };
  // What a state's info needs, flat over every layer, so that sampling a layer
  // reads one entry.
  struct StateMeta {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float length = 0.0f;
    float speed = 1.0f;
  };
  Param* Find(int id, AnimatorControllerParameterType type, const char* op);
  const Param* Find(int id) const;
  void Write(Param& p, float value, const char* op);
  bool Holds(const AnimatorController::Condition& c) const;
  void StepLayer(int index, float dt);
  void StartTransition(int layer, int to, float duration, float startTime);
  AnimatorStateInfo InfoOf(int layer, int state, float time) const;
  void ApplyParameterCurves();
  void Pose();
  static void PoseAll();

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<Param> _params;
  std::vector<std::pair<int, int>> _byHash;  // (hash, index into _params), sorted
  std::vector<LayerRun> _layers;
  std::vector<std::vector<int>> _stateHashes;  // per layer, per state: full-path hash
  std::vector<std::vector<int>> _shortHashes;
  std::vector<StateMeta> _meta;
  std::vector<std::vector<int>> _slots;        // per layer, per state: pose slot
  PoseBlender _pose;
  bool _bound = false;
  bool _autoUpdate = true;
  Vector3 _lookAt;
  float _lookAtWeights[5] = {0, 0, 1, 0, 0.5f};
  Vector3 _ikPosition[4];
  Quaternion _ikRotation[4] = {Quaternion::identity, Quaternion::identity, Quaternion::identity, Quaternion::identity};
  float _ikPositionWeight[4] = {0, 0, 0, 0};
  float _ikRotationWeight[4] = {0, 0, 0, 0};
  Trace _trace;
  std::int64_t _writes = 0;
};

}  // namespace Engine

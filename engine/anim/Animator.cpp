#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimTrace.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

std::vector<Animator*>& Live() {
  static std::vector<Animator*> live;
  return live;
}

int Goal(AvatarIKGoal goal) { return std::clamp(static_cast<int>(goal), 0, 3); }

}  // namespace

// --- controller builders ---------------------------------------------------------------

int AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
  Parameter p;
  p.name = std::move(name);
  p.type = type;
  parameters.push_back(std::move(p));
  return static_cast<int>(parameters.size() - 1);
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
  Layer l;
  l.name = std::move(name);
  l.defaultWeight = defaultWeight;
  layers.push_back(std::move(l));
  return static_cast<int>(layers.size() - 1);
}

int AnimatorController::AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip, std::string machine) {
  State s;
  s.name = std::move(name);
  s.machine = std::move(machine);
  s.clip = std::move(clip);
  auto& states = layers.at(static_cast<std::size_t>(layer)).states;
  states.push_back(std::move(s));
  return static_cast<int>(states.size() - 1);
}

AnimatorController::Transition& AnimatorController::AddTransition(int layer, int from, int to, float duration) {
  Transition t;
  t.from = from;
  t.to = to;
  t.duration = duration;
  auto& list = layers.at(static_cast<std::size_t>(layer)).transitions;
  list.push_back(std::move(t));
  return list.back();
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash;
}

// --- animator --------------------------------------------------------------------------

Animator::Animator() = default;
// Also here: a core reset frees objects without their disable hooks.
Animator::~Animator() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int Animator::StringToHash(std::string_view name) {
  // FNV-1a over the UTF-8 bytes, top bit cleared: the same on every run and machine.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h & 0x7fffffffu);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  _bound = false;
  Rebind();
}

void Animator::Rebind() {
  _params.clear();
  _byHash.clear();
  _layers.clear();
  _stateHashes.clear();
  _shortHashes.clear();
  _meta.clear();
  if (!_controller) return;
  for (const auto& p : _controller->parameters) {
    Param q;
    q.hash = StringToHash(p.name);
    q.type = p.type;
    q.value = p.type == AnimatorControllerParameterType::Float ? p.defaultFloat
              : p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.defaultInt)
              : p.type == AnimatorControllerParameterType::Bool ? (p.defaultBool ? 1.0f : 0.0f)
                                                                : 0.0f;
    for (const auto& layer : _controller->layers) {
      for (const auto& s : layer.states) {
        if (!s.clip) continue;
        for (const auto& c : s.clip->parameterCurves()) q.byCurve = q.byCurve || c.parameter == p.name;
      }
    }
    _params.push_back(q);
    _byHash.emplace_back(q.hash, static_cast<int>(_params.size() - 1));
  }
  std::sort(_byHash.begin(), _byHash.end());
  for (const auto& layer : _controller->layers) {
    LayerRun run;
    run.weight = _layers.empty() ? 1.0f : layer.defaultWeight;
    run.current = layer.states.empty() ? -1 : std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
    run.firstMeta = static_cast<int>(_meta.size());
    _layers.push_back(run);
    std::vector<int> full, shortNames;
    for (const auto& s : layer.states) {
      const std::string path = s.machine.empty() ? layer.name + "." + s.name : layer.name + "." + s.machine + "." + s.name;
      full.push_back(StringToHash(path));
      shortNames.push_back(StringToHash(s.name));
      _meta.push_back({full.back(), shortNames.back(), s.clip ? s.clip->length() : 0.0f, s.speed});
    }
    _stateHashes.push_back(std::move(full));
    _shortHashes.push_back(std::move(shortNames));
  }
}

const Animator::Param* Animator::Find(int id) const {
  auto it = std::lower_bound(_byHash.begin(), _byHash.end(), std::make_pair(id, -1));
  if (it == _byHash.end() || it->first != id) return nullptr;
  return &_params[static_cast<std::size_t>(it->second)];
}

Animator::Param* Animator::Find(int id, AnimatorControllerParameterType type, const char* op) {
  auto* p = const_cast<Param*>(static_cast<const Animator*>(this)->Find(id));
  if (p == nullptr) {
    Log::Warning(detail::TraceLine("Parameter", id, "does not exist."));
    return nullptr;
  }
  if (p->type == type) return p;
  Log::Warning(detail::TraceLine(op, "on a parameter of another type:", id));
  return nullptr;
}

void Animator::Write(Param& p, float value, const char* op) {
  p.value = value;
  ++_writes;
  if (_trace) _trace(detail::TraceLine(op, p.hash, value));
}

float Animator::GetFloat(int id) const {
  const Param* p = Find(id);
  return p && p->type == AnimatorControllerParameterType::Float ? p->value : 0.0f;
}
void Animator::SetFloat(int id, float value) {
  if (Param* p = Find(id, AnimatorControllerParameterType::Float, "SetFloat")) Write(*p, value, "SetFloat");
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  Param* p = Find(id, AnimatorControllerParameterType::Float, "SetFloat");
  if (p == nullptr) return;
  const float f = dampTime > 0.0f ? std::clamp(deltaTime / dampTime, 0.0f, 1.0f) : 1.0f;
  Write(*p, p->value + (value - p->value) * f, "SetFloat");
}
int Animator::GetInteger(int id) const {
  const Param* p = Find(id);
  return p && p->type == AnimatorControllerParameterType::Int ? static_cast<int>(p->value) : 0;
}
void Animator::SetInteger(int id, int value) {
  if (Param* p = Find(id, AnimatorControllerParameterType::Int, "SetInteger")) {
    Write(*p, static_cast<float>(value), "SetInteger");
  }
}
bool Animator::GetBool(int id) const {
  const Param* p = Find(id);
  return p && (p->type == AnimatorControllerParameterType::Bool || p->type == AnimatorControllerParameterType::Trigger) &&
         p->value != 0.0f;
}
void Animator::SetBool(int id, bool value) {
  if (Param* p = Find(id, AnimatorControllerParameterType::Bool, "SetBool")) Write(*p, value ? 1.0f : 0.0f, "SetBool");
}
void Animator::SetTrigger(int id) {
  if (Param* p = Find(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) Write(*p, 1.0f, "SetTrigger");
}
void Animator::ResetTrigger(int id) {
  if (Param* p = Find(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) Write(*p, 0.0f, "ResetTrigger");
}
bool Animator::IsParameterControlledByCurve(int id) const {
  const Param* p = Find(id);
  return p != nullptr && p->byCurve;
}

std::string Animator::GetLayerName(int layer) const {
  if (!_controller || layer < 0 || layer >= layerCount()) return {};
  return _controller->layers[static_cast<std::size_t>(layer)].name;
}
int Animator::GetLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i) {
    if (_controller->layers[static_cast<std::size_t>(i)].name == name) return i;
  }
  return -1;
}
float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return _layers[static_cast<std::size_t>(layer)].weight;
}
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning(detail::TraceLine("Invalid layer index", layer));
    return;
  }
  _layers[static_cast<std::size_t>(layer)].weight = weight;
  if (_trace) _trace(detail::TraceLine("SetLayerWeight", layer, weight));
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, float time) const {
  AnimatorStateInfo info;
  if (state < 0) return info;
  const StateMeta& m = _meta[static_cast<std::size_t>(_layers[static_cast<std::size_t>(layer)].firstMeta + state)];
  info.fullPathHash = m.fullPathHash;
  info.shortNameHash = m.shortNameHash;
  info.length = m.length;
  info.normalizedTime = m.length > 0.0f ? time / m.length : 0.0f;
  info.speed = m.speed;
  return info;
}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
  return InfoOf(layer, run.current, run.currentTime);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
  return InfoOf(layer, run.next, run.nextTime);
}
bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && _layers[static_cast<std::size_t>(layer)].next >= 0;
}

void Animator::StartTransition(int layer, int to, float duration, float startTime) {
  LayerRun& run = _layers[static_cast<std::size_t>(layer)];
  if (duration <= 0.0f || run.current < 0) {
    run.current = to;
    run.currentTime = startTime;
    run.next = -1;
    run.elapsed = run.duration = 0.0f;
    return;
  }
  run.next = to;
  run.nextTime = startTime;
  run.elapsed = 0.0f;
  run.duration = duration;
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTime) {
  if (_trace) _trace(detail::TraceLine("CrossFade", stateHash, normalizedDuration, layer, normalizedTime));
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    const auto& full = _stateHashes[static_cast<std::size_t>(l)];
    const auto& shortNames = _shortHashes[static_cast<std::size_t>(l)];
    for (std::size_t s = 0; s < full.size(); ++s) {
      if (full[s] != stateHash && shortNames[s] != stateHash) continue;
      const auto& layerDef = _controller->layers[static_cast<std::size_t>(l)];
      const auto& target = layerDef.states[s];
      const float targetLength = target.clip ? target.clip->length() : 0.0f;
      const LayerRun& run = _layers[static_cast<std::size_t>(l)];
      float currentLength = 0.0f;
      if (run.current >= 0) {
        const auto& cur = layerDef.states[static_cast<std::size_t>(run.current)];
        currentLength = cur.clip ? cur.clip->length() : 0.0f;
      }
      StartTransition(l, static_cast<int>(s), normalizedDuration * currentLength, normalizedTime * targetLength);
      return;
    }
  }
  Log::Warning(detail::TraceLine("Animator.CrossFade: state could not be found:", stateHash));
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
  const Param* p = Find(StringToHash(c.parameter));
  if (p == nullptr) return false;
  switch (c.mode) {
    case AnimatorConditionMode::If: return p->value != 0.0f;
    case AnimatorConditionMode::IfNot: return p->value == 0.0f;
    case AnimatorConditionMode::Greater: return p->value > c.threshold;
    case AnimatorConditionMode::Less: return p->value < c.threshold;
    case AnimatorConditionMode::Equals: return p->value == c.threshold;
    case AnimatorConditionMode::NotEqual: return p->value != c.threshold;
  }
  return false;
}

void Animator::StepLayer(int index, float dt) {
  const auto& def = _controller->layers[static_cast<std::size_t>(index)];
  LayerRun& run = _layers[static_cast<std::size_t>(index)];
  if (run.current < 0) return;
  auto speedOf = [&](int s) { return def.states[static_cast<std::size_t>(s)].speed; };
  auto lengthOf = [&](int s) {
    const auto& clip = def.states[static_cast<std::size_t>(s)].clip;
    return clip ? clip->length() : 0.0f;
  };
  run.currentTime = std::max(0.0f, run.currentTime + dt * speedOf(run.current));
  if (run.next >= 0) {
    run.nextTime = std::max(0.0f, run.nextTime + dt * speedOf(run.next));
    run.elapsed += dt;
    if (run.elapsed < 0.0f) {
      run.next = -1;  // stepped back before the transition began
      run.elapsed = 0.0f;
    } else if (run.elapsed >= run.duration) {
      run.current = run.next;
      run.currentTime = run.nextTime;
      run.next = -1;
      run.elapsed = run.duration = 0.0f;
    }
    return;
  }
  if (dt <= 0.0f) return;
  for (const auto& t : def.transitions) {
    if (t.from >= 0 && t.from != run.current) continue;
    if (t.from < 0 && t.to == run.current) continue;
    if (t.conditions.empty() && !t.hasExitTime) continue;
    if (t.hasExitTime) {
      const float len = lengthOf(run.current);
      const float normalized = len > 0.0f ? run.currentTime / len : 1.0f;
      if (normalized < t.exitTime) continue;
    }
    if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); })) continue;
    for (const auto& c : t.conditions) {
      const int h = StringToHash(c.parameter);
      for (Param& p : _params) {
        if (p.hash == h && p.type == AnimatorControllerParameterType::Trigger) p.value = 0.0f;  // consumed
      }
    }
    StartTransition(index, t.to, t.duration, 0.0f);
    return;
  }
}

void Animator::ApplyParameterCurves() {
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& run = _layers[static_cast<std::size_t>(l)];
    if (run.current < 0) continue;
    const auto& clip = _controller->layers[static_cast<std::size_t>(l)].states[static_cast<std::size_t>(run.current)].clip;
    if (!clip) continue;
    for (const auto& c : clip->parameterCurves()) {
      const int h = StringToHash(c.parameter);
      for (Param& p : _params) {
        if (p.hash == h && p.type == AnimatorControllerParameterType::Float) {
          p.value = c.curve.Evaluate(WrapClipTime(run.currentTime, clip->length(), clip->wrapMode()));
        }
      }
    }
  }
}

void Animator::Advance(float dt) {
  if (_trace) _trace(detail::TraceLine("Update", dt));
  if (!_controller) return;
  for (int l = 0; l < layerCount(); ++l) StepLayer(l, dt);
  ApplyParameterCurves();
  Pose();
}

void Animator::Pose() {
  if (!_controller || !gameObject().ActiveInHierarchy()) return;
  if (!_bound) {
    _pose.SetRoot(&transform());
    _slots.clear();
    for (const auto& layer : _controller->layers) {
      std::vector<int> slots;
      for (const auto& s : layer.states) slots.push_back(s.clip ? _pose.Bind(*s.clip) : -1);
      _slots.push_back(std::move(slots));
    }
    _bound = true;
  }
  for (int l = layerCount() - 1; l >= 0; --l) {
    const LayerRun& run = _layers[static_cast<std::size_t>(l)];
    if (run.current < 0) continue;
    const auto& def = _controller->layers[static_cast<std::size_t>(l)];
    const auto& slots = _slots[static_cast<std::size_t>(l)];
    auto sample = [&](int s, float time, float w) {
      const auto& clip = def.states[static_cast<std::size_t>(s)].clip;
      if (!clip) return;
      _pose.Add(slots[static_cast<std::size_t>(s)], WrapClipTime(time, clip->length(), clip->wrapMode()), w);
    };
    const float t = run.next >= 0 && run.duration > 0.0f ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 0.0f;
    _pose.BeginLayer();
    sample(run.current, run.currentTime, 1.0f - t);
    if (run.next >= 0) sample(run.next, run.nextTime, t);
    _pose.EndLayer(l == 0 ? 1.0f : run.weight);
  }
  _pose.Apply();
}

void Animator::PoseAll() {
  const float dt = Time::deltaTime();
  for (Animator* a : Live()) {
    if (!a->_autoUpdate || !a->_controller) continue;
    for (int l = 0; l < a->layerCount(); ++l) a->StepLayer(l, dt);
    a->ApplyParameterCurves();
    a->Pose();
  }
}

void Animator::SetLookAtPosition(const Vector3& position) {
  _lookAt = position;
  if (_trace) _trace(detail::TraceLine("SetLookAtPosition", position.x, position.y, position.z));
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  _lookAtWeights[0] = weight;
  _lookAtWeights[1] = bodyWeight;
  _lookAtWeights[2] = headWeight;
  _lookAtWeights[3] = eyesWeight;
  _lookAtWeights[4] = clampWeight;
  if (_trace) _trace(detail::TraceLine("SetLookAtWeight", weight, bodyWeight, headWeight, eyesWeight, clampWeight));
}
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
  _ikPosition[Goal(goal)] = position;
  if (_trace) _trace(detail::TraceLine("SetIKPosition", Goal(goal), position.x, position.y, position.z));
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  _ikPositionWeight[Goal(goal)] = weight;
  if (_trace) _trace(detail::TraceLine("SetIKPositionWeight", Goal(goal), weight));
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
  _ikRotation[Goal(goal)] = rotation;
  if (_trace) _trace(detail::TraceLine("SetIKRotation", Goal(goal), rotation.x, rotation.y, rotation.z, rotation.w));
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  _ikRotationWeight[Goal(goal)] = weight;
  if (_trace) _trace(detail::TraceLine("SetIKRotationWeight", Goal(goal), weight));
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return _ikPosition[Goal(goal)]; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return _ikPositionWeight[Goal(goal)]; }
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const { return _ikRotation[Goal(goal)]; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return _ikRotationWeight[Goal(goal)]; }

void Animator::Awake() { AddFramePass(FramePass::AfterSteps, &Animator::PoseAll); }

void Animator::OnEnable() { Live().push_back(this); }

void Animator::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace Engine

#include "effects/AnimatorManager.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework {



// --- parameters ------------------------------------------------------------------------

AnimatorManager::AnimatorParameter::AnimatorParameter(std::string name, AnimatorManager* owner)
    : _Name(std::move(name)), _Id(Engine::Animator::StringToHash(_Name)), _Owner(owner) {}

Engine::Animator* AnimatorManager::AnimatorParameter::Target() const {
  AnimatorManager* owner = _Owner.Get();
  if (owner == nullptr || owner->IsDestroyed()) return nullptr;
  return owner->Animator();
}

void AnimatorManager::BooleanParameter::SetValue(bool value) {
  if (value == _Value && !_FirstSet) return;
  Engine::Animator* a = Target();
  if (a == nullptr) return;
  _FirstSet = false;
  _Value = value;
  a->SetBool(Id(), value);
  OnChanged();
}
void AnimatorManager::BooleanParameter::Recommit() {
  if (Engine::Animator* a = Target()) a->SetBool(Id(), _Value);
}

void AnimatorManager::IntegerParameter::SetValue(int value) {
  if (value == _Value && !_FirstSet) return;
  Engine::Animator* a = Target();
  if (a == nullptr) return;
  _FirstSet = false;
  _Value = value;
  a->SetInteger(Id(), value);
  OnChanged();
}
void AnimatorManager::IntegerParameter::Recommit() {
  if (Engine::Animator* a = Target()) a->SetInteger(Id(), _Value);
}

AnimatorManager::FloatParameter::FloatParameter(std::string name, AnimatorManager* owner)
    : AnimatorParameter(std::move(name), owner) {
  if (Engine::Animator* a = Target()) IsControlledByCurve = a->IsParameterControlledByCurve(Id());
}
float AnimatorManager::FloatParameter::Value() {
  if (IsControlledByCurve) {
    if (Engine::Animator* a = Target()) _Value = a->GetFloat(Id());
  }
  return _Value;
}
void AnimatorManager::FloatParameter::SetValue(float value) {
  Engine::Animator* a = Target();
  if (a == nullptr) return;
  if (value != _Value) {
    _Value = value;
    OnChanged();
  }
  a->SetFloat(Id(), _Value);
}
void AnimatorManager::FloatParameter::SetValue(float value, float dampTime, float deltaTime) {
  Engine::Animator* a = Target();
  if (a == nullptr) return;
  if (value != _Value) {
    _Value = value;
    OnChanged();
  }
  a->SetFloat(Id(), _Value, dampTime, deltaTime);
}
void AnimatorManager::FloatParameter::UpdateValueFromAnimator(const Engine::Animator& animator) {
  const float v = animator.GetFloat(Id());
  if (v == _Value) return;
  _Value = v;
  OnChanged();
}
void AnimatorManager::FloatParameter::Recommit() {
  if (IsControlledByCurve) return;
  if (Engine::Animator* a = Target()) a->SetFloat(Id(), _Value);
}

void AnimatorManager::TriggerParameter::Set() {
  if (Engine::Animator* a = Target()) a->SetTrigger(Id());
}
void AnimatorManager::TriggerParameter::Reset() {
  if (Engine::Animator* a = Target()) a->ResetTrigger(Id());
}

// --- state groups ----------------------------------------------------------------------

int AnimatorManager::AnimatorStateGroup::Hash(const std::string& stateName, const std::string* machine) const {
  if (stateName.empty()) throw Engine::ArgumentException("Invalid state name");
  if (machine == nullptr) return Engine::Animator::StringToHash(_LayerName + "." + stateName);
  if (machine->empty()) throw Engine::ArgumentException("Invalid Sub-State Machine name");
  return Engine::Animator::StringToHash(_LayerName + "." + *machine + "." + stateName);
}

void AnimatorManager::AnimatorStateGroup::AddHash(int hash) {
  if (std::find(_NameMeshs.begin(), _NameMeshs.end(), hash) != _NameMeshs.end()) {
    throw Engine::ArgumentException("State name already exist");
  }
  _NameMeshs.push_back(hash);
  _Sorted = false;
}

bool AnimatorManager::AnimatorStateGroup::RemoveHash(int hash) {
  auto it = std::find(_NameMeshs.begin(), _NameMeshs.end(), hash);
  if (it == _NameMeshs.end()) return false;
  _NameMeshs.erase(it);
  return true;
}

void AnimatorManager::AnimatorStateGroup::AddState(const std::string& stateName) { AddHash(Hash(stateName, nullptr)); }
void AnimatorManager::AnimatorStateGroup::AddState(const std::string& stateName, const std::string& subStateMachineName) {
  AddHash(Hash(stateName, &subStateMachineName));
}
bool AnimatorManager::AnimatorStateGroup::RemoveState(const std::string& stateName) {
  return RemoveHash(Hash(stateName, nullptr));
}
bool AnimatorManager::AnimatorStateGroup::RemoveState(const std::string& stateName, const std::string& subStateMachineName) {
  return RemoveHash(Hash(stateName, &subStateMachineName));
}

void AnimatorManager::AnimatorStateGroup::FixedStep(const Engine::AnimatorStateInfo& current,
                                                    const Engine::AnimatorStateInfo& next, bool inTransition) {
  if (!_Sorted) {
    std::sort(_NameMeshs.begin(), _NameMeshs.end());
    _Sorted = true;
  }
  const int counted = inTransition ? next.fullPathHash : current.fullPathHash;
  const bool relevant = std::binary_search(_NameMeshs.begin(), _NameMeshs.end(), counted);
  if (IsRelevant && !relevant) _SideEvents = 2;
  if (!IsRelevant && relevant) _SideEvents = 1;
  IsRelevant = relevant;
}

void AnimatorManager::AnimatorStateGroup::Step() {
  if (_SideEvents == 1) OnBecameRelevant();
  if (_SideEvents == 2) OnCeaseRelevant();
  _SideEvents = 0;
  if (IsRelevant) OnStayRelevant();
}

// --- manager ---------------------------------------------------------------------------

void AnimatorManager::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Animator = GetComponent<Engine::Animator>();
  if (!_Animator) throw Engine::ArgumentNullException("Animator is null");
}

void AnimatorManager::Awake() {
  DynamicBehaviour::Awake();
  Engine::Animator* a = Animator();
  const int n = a->layerCount();
  CurrentLayerStates.assign(static_cast<std::size_t>(n), {});
  NextLayerStates.assign(static_cast<std::size_t>(n), {});
  _StateGroups.clear();
  _IsInTransitions.assign(static_cast<std::size_t>(n), 0);
  _Layers.clear();
  for (int i = 0; i < n; ++i) _Layers.push_back(a->GetLayerName(i));
  _Parameters.clear();
  _ParametersByName.clear();
  CreateParameters();
  CreateStates();
}

void AnimatorManager::OnEnable() {
  DynamicBehaviour::OnEnable();
  for (const auto& p : _Parameters) p->Enable();
}

template <class P>
std::shared_ptr<P> AnimatorManager::Register(const std::string& name) {
  if (name.empty()) throw Engine::ArgumentException("Invalid parameter name");
  if (_ParametersByName.count(name) != 0) throw Engine::ArgumentException("parameter name already exist");
  auto p = std::make_shared<P>(name, this);
  _Parameters.push_back(p);
  _ParametersByName.emplace(name, p.get());
  return p;
}

std::shared_ptr<AnimatorManager::BooleanParameter> AnimatorManager::CreateBooleanParameter(const std::string& name) {
  return Register<BooleanParameter>(name);
}
std::shared_ptr<AnimatorManager::IntegerParameter> AnimatorManager::CreateIntegerParameter(const std::string& name) {
  return Register<IntegerParameter>(name);
}
std::shared_ptr<AnimatorManager::FloatParameter> AnimatorManager::CreateFloatParameter(const std::string& name) {
  return Register<FloatParameter>(name);
}
std::shared_ptr<AnimatorManager::TriggerParameter> AnimatorManager::CreateTriggerParameter(const std::string& name) {
  return Register<TriggerParameter>(name);
}

std::shared_ptr<AnimatorManager::AnimatorStateGroup> AnimatorManager::CreateStateGroup(const std::string& name, int layerIndex) {
  if (name.empty()) throw Engine::ArgumentException("Invalid group name");
  if (layerIndex < 0 || layerIndex >= static_cast<int>(_Layers.size())) {
    throw Engine::IndexOutOfRangeException("Invalid layerIndex");
  }
  for (const auto& g : _StateGroups) {
    if (g->Name == name) throw Engine::ArgumentException("Group name already exist");
  }
  auto group = std::make_shared<AnimatorStateGroup>(name, _Layers[static_cast<std::size_t>(layerIndex)], layerIndex);
  _StateGroups.push_back(group);
  return group;
}

AnimatorManager::AnimatorParameter* AnimatorManager::GetParameter(const std::string& name) const {
  auto it = _ParametersByName.find(name);
  return it == _ParametersByName.end() ? nullptr : it->second;
}

std::vector<AnimatorManager::AnimatorParameter*> AnimatorManager::GetParameters() const {
  std::vector<AnimatorParameter*> all;
  for (const auto& p : _Parameters) all.push_back(p.get());
  return all;
}

std::string AnimatorManager::GetActiveGroupNames(int layerIndex) const {
  std::string names;
  for (const auto& g : _StateGroups) {
    if (g->LayerIndex != layerIndex || !g->IsRelevant) continue;
    if (!names.empty()) names += ", ";
    names += g->Name;
  }
  return names;
}

void AnimatorManager::FixedUpdate() {
  if (_StateGroups.empty()) return;
  Engine::Animator* a = Animator();
  if (a == nullptr) return;
  const int n = static_cast<int>(CurrentLayerStates.size());
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    CurrentLayerStates[at] = a->GetCurrentAnimatorStateInfo(i);
    _IsInTransitions[at] = a->IsInTransition(i) ? 1 : 0;
    NextLayerStates[at] = a->GetNextAnimatorStateInfo(i);
  }
  for (const auto& g : _StateGroups) {
    if (g->LayerIndex >= n) continue;
    const auto at = static_cast<std::size_t>(g->LayerIndex);
    g->FixedStep(CurrentLayerStates[at], NextLayerStates[at], _IsInTransitions[at] != 0);
  }
}

void AnimatorManager::Update() {
  DynamicBehaviour::Update();
  if (_RecommitTW.IsEnabledAndOver()) {
    _RecommitTW.End();
    for (const auto& p : _Parameters) p->Recommit();
  }
  for (const auto& g : _StateGroups) g->Step();
}

}  // namespace Tarvo::Framework

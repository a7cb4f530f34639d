// AnimatorManager: the base of characters driven by an Animator. A subclass
// declares, once at creation (CreateParameters, CreateStates), typed parameters
// and named state groups. Parameters touch the animator only when a value really
// changes (a bool or int written again after an enable always reaches it; a float
// is always written, but raises Changed only on a change). State groups tell
// when the animator enters (BecameRelevant), stays in (StayRelevant) or leaves
// (CeaseRelevant) any of their states on a layer: layers are sampled at each
// fixed step (the next state counts during a transition) and the events are
// raised at the next frame step, so several fixed steps keep only the last
// change. Recommit(delay) writes every cached value again after the delay.
//
// Ownership: parameters and groups are shared with the caller and hold a weak
// handle to their manager; once it is destroyed they write nothing. Misuse
// throws ArgumentException (IndexOutOfRangeException for a layer index) with
// the fixed texts; a missing Animator throws ArgumentNullException "Animator is
// null" from the creation hook. A frame and a fixed step allocate nothing.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {

class AnimatorManager : public DynamicBehaviour {
 public:
  class AnimatorParameter {
   public:
    AnimatorParameter(std::string name, AnimatorManager* owner);
    virtual ~AnimatorParameter() = default;
    const std::string& Name() const { return _Name; }
    int Id() const { return _Id; }
    AnimatorManager* Owner() const { return _Owner.Get(); }

    virtual Engine::AnimatorControllerParameterType ParameterType() const = 0;
    virtual void Recommit() = 0;
    virtual void Enable() {}

   protected:
    // The animator to write, or nullptr once the owner is destroyed.
    Engine::Animator* Target() const;

   private:
    std::string _Name;
    int _Id;
    Engine::Ref<AnimatorManager> _Owner;
  };
  using ChangedEvent = Engine::Event<AnimatorParameter*, const Engine::EventArgs&>;

  class BooleanParameter : public AnimatorParameter {
   public:
    using AnimatorParameter::AnimatorParameter;
    ChangedEvent Changed;
    Engine::AnimatorControllerParameterType ParameterType() const override { return Engine::AnimatorControllerParameterType::Bool; }
    bool Value() const { return _Value; }
    void SetValue(bool value);
    operator bool() const { return _Value; }  // NOLINT(google-explicit-constructor)
    void Recommit() override;
    void Enable() override { _FirstSet = true; }

   protected:
    virtual void OnChanged() { Changed.Raise(this, Engine::EventArgs::Empty); }

   private:
    bool _Value = false;
    bool _FirstSet = true;
  };

  class IntegerParameter : public AnimatorParameter {
   public:
    using AnimatorParameter::AnimatorParameter;
    ChangedEvent Changed;
    Engine::AnimatorControllerParameterType ParameterType() const override { return Engine::AnimatorControllerParameterType::Int; }
    int Value() const { return _Value; }
    void SetValue(int value);
    operator int() const { return _Value; }  // NOLINT(google-explicit-constructor)
    void Recommit() override;
    void Enable() override { _FirstSet = true; }

   protected:
    virtual void OnChanged() { Changed.Raise(this, Engine::EventArgs::Empty); }

   private:
    int _Value = 0;
    bool _FirstSet = true;
  };

  class FloatParameter : public AnimatorParameter {
   public:
    FloatParameter(std::string name, AnimatorManager* owner);
    ChangedEvent Changed;
    bool IsControlledByCurve = false;
    Engine::AnimatorControllerParameterType ParameterType() const override { return Engine::AnimatorControllerParameterType::Float; }
    // Read from the animator first when a curve drives it.
    float Value();
    void SetValue(float value);
    void SetValue(float value, float dampTime, float deltaTime);
    void UpdateValueFromAnimator(const Engine::Animator& animator);
    operator float() { return Value(); }  // NOLINT(google-explicit-constructor)
    void Recommit() override;

   protected:
    virtual void OnChanged() { Changed.Raise(this, Engine::EventArgs::Empty); }

   private:
    float _Value = 0.0f;
  };

  class TriggerParameter : public AnimatorParameter {
   public:
    using AnimatorParameter::AnimatorParameter;
    Engine::AnimatorControllerParameterType ParameterType() const override { return Engine::AnimatorControllerParameterType::Trigger; }
    void Set();
    void Reset();
    void Recommit() override {}
  };

  class AnimatorStateGroup {
   public:
    using GroupEvent = Engine::Event<AnimatorStateGroup*, const Engine::EventArgs&>;
    AnimatorStateGroup(std::string name, std::string layerName, int layerIndex)
        : Name(std::move(name)), LayerIndex(layerIndex), _LayerName(std::move(layerName)) {}

    const std::string Name;
    const int LayerIndex;
    bool IsRelevant = false;
    GroupEvent BecameRelevant, StayRelevant, CeaseRelevant;

    void AddState(const std::string& stateName);
    void AddState(const std::string& stateName, const std::string& subStateMachineName);
    bool RemoveState(const std::string& stateName);
    bool RemoveState(const std::string& stateName, const std::string& subStateMachineName);

    void OnBecameRelevant() { BecameRelevant.Raise(this, Engine::EventArgs::Empty); }
    void OnStayRelevant() { StayRelevant.Raise(this, Engine::EventArgs::Empty); }
    void OnCeaseRelevant() { CeaseRelevant.Raise(this, Engine::EventArgs::Empty); }

   private:
    friend class AnimatorManager;
    int Hash(const std::string& stateName, const std::string* machine) const;
    void AddHash(int hash);
    bool RemoveHash(int hash);
    void FixedStep(const Engine::AnimatorStateInfo& current, const Engine::AnimatorStateInfo& next, bool inTransition);
    void Step();

    std::string _LayerName;
    std::vector<int> _NameMeshs;
    bool _Sorted = false;
    int _SideEvents = 0;  // 0 none, 1 became relevant, 2 ceased
  };

  Engine::Animator* Animator() const { return _Animator.Get(); }
  std::vector<Engine::AnimatorStateInfo> CurrentLayerStates;
  std::vector<Engine::AnimatorStateInfo> NextLayerStates;

  std::shared_ptr<BooleanParameter> CreateBooleanParameter(const std::string& name);
  std::shared_ptr<IntegerParameter> CreateIntegerParameter(const std::string& name);
  std::shared_ptr<FloatParameter> CreateFloatParameter(const std::string& name);
  std::shared_ptr<TriggerParameter> CreateTriggerParameter(const std::string& name);
  std::shared_ptr<AnimatorStateGroup> CreateStateGroup(const std::string& name, int layerIndex);

  // nullptr when none has that name.
  AnimatorParameter* GetParameter(const std::string& name) const;
  // In creation order.
  std::vector<AnimatorParameter*> GetParameters() const;
  // The relevant groups of that layer, in creation order, joined by ", ".
  std::string GetActiveGroupNames(int layerIndex) const;
  // Writes every cached value again after `delay` seconds of scaled time; a
  // running delay starts again.
  void Recommit(float delay) { _RecommitTW.Begin(delay); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;
  virtual void CreateParameters() {}
  virtual void CreateStates() {}
  void FixedUpdate() override;

 private:
  template <class P>
  std::shared_ptr<P> Register(const std::string& name);

  Engine::Ref<Engine::Animator> _Animator;
  std::vector<unsigned char> _IsInTransitions;  // bool per layer
  std::vector<std::string> _Layers;
  std::vector<std::shared_ptr<AnimatorParameter>> _Parameters;
  std::unordered_map<std::string, AnimatorParameter*> _ParametersByName;  // not a Ref: into _Parameters, cleared with it
  std::vector<std::shared_ptr<AnimatorStateGroup>> _StateGroups;
  TimeWatch _RecommitTW;
};

}  // namespace Tarvo::Framework

// BehaviorTree: named top-level states (priority selectors with a minimum stay), the
// pass status, and the timing of passes. A concrete tree subclasses it and is made
// by BehaviorTree::Create<T>(...), which constructs it and then builds it: states
// from CreateTree, the name index, the status, the default state, Initialize, in
// that order. The owner calls Update once a frame: a full pass every
// UpdateTimeInterval seconds of game time, and between passes the running actions
// are moved on (ContinuousUpdate). State changes take effect at the next pass and
// interrupt the pass in progress. Node failures are logged once per call.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "gamekit/ai/Composites.h"

namespace Tarvo::Framework::AI {

class ChangeStateEventArgs : public Engine::EventArgs {
 public:
  ChangeStateEventArgs(std::string previous, std::string next) : PreviousState(std::move(previous)), NextState(std::move(next)) {}
  std::string PreviousState;  // empty when there was none
  std::string NextState;
};

class BehaviorTreeState : public PrioritySelector {
 public:
  BehaviorTreeState(std::string name, float minDuration);
  float MinDuration;
  AI::CompositeType CompositeType() const override { return AI::CompositeType::State; }
  void Begin() { _Timer.Begin(MinDuration); }
  // Over, or never started.
  bool CanLeave() const { return !_Timer.IsEnabled() || _Timer.IsOver(); }

 private:
  TimeWatch _Timer;
};

class BehaviorTree : public IBehaviorTree {
 public:
  template <class T, class... A>
  static std::shared_ptr<T> Create(A&&... args) {
    static_assert(std::is_base_of_v<BehaviorTree, T>, "trees derive from BehaviorTree");
    auto tree = std::make_shared<T>(std::forward<A>(args)...);
    tree->Build();
    return tree;
  }

  ~BehaviorTree() override = default;
  BehaviorTree(const BehaviorTree&) = delete;
  BehaviorTree& operator=(const BehaviorTree&) = delete;

  const std::vector<std::shared_ptr<BehaviorTreeState>>& States() const { return _States; }
  BehaviorTreeState* CurrentState() const override { return _CurrentState; }
  BehaviorTreeState* PendingState() const { return _NextState; }
  BehaviorTreeStatus& Status() override { return *_Status; }
  float UpdateTimeInterval = 0.2f;
  bool ContinuousUpdate = true;
  std::any UserData;

  Engine::Event<BehaviorTree*, const ChangeStateEventArgs&> StateChanged;
  UpdatedEvent& Updated() override { return _Updated; }

  // Throws ArgumentException "Invalid state" for an empty or unknown name.
  void ChangeState(const std::string& destinationState) override;
  void Update() override;
  void ForceUpdate();
  void Reset() override;
  std::string Name() const override = 0;
  std::string DefaultState() const override = 0;

 protected:
  BehaviorTree() = default;
  virtual std::vector<std::shared_ptr<BehaviorTreeState>> CreateTree() = 0;
  virtual void OnStateChanged(const std::string& preState, const std::string& newState);
  virtual void Initialize() {}
  virtual void OnUpdated();

 private:
  void Build();
  void StopRunningActions();
  void LogException();

  UpdatedEvent _Updated;
  std::vector<std::shared_ptr<BehaviorTreeState>> _States;
  // not a Ref: into _States, which only Build refills, together with these.
  std::map<std::string, BehaviorTreeState*, std::less<>> _ByName;
  BehaviorTreeState* _CurrentState = nullptr;  // not a Ref: into _States, like _ByName
  BehaviorTreeState* _NextState = nullptr;  // not a Ref: into _States, like _ByName
  std::unique_ptr<BehaviorTreeStatus> _Status;
  float _LastUpdateTime = 0.0f;
  std::vector<std::shared_ptr<Action>> _Finished;
  std::vector<RunningAction> _Walk;  // the running actions as the between-pass step found them
  bool _ResetDone = false;
};

}  // namespace Tarvo::Framework::AI

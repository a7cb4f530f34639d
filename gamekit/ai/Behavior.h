// Behaviour-tree nodes: the node base, the child slot, the pass status and its
// running-action list. Trees are built in code; nodes are plain objects shared
// through shared_ptr (one node may sit in several slots with other parameters).
// A slot owns its parameters; a composite owns its slots. Everything runs on the
// game thread.
//
// Execute is the only way a node runs: it stamps the pass number, calls Behave and
// turns any std::exception into Failure, keeping it in the status for the runner
// to log once after the pass.
#pragma once

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Tarvo::Framework::AI {

enum class BehaviorResult { Failure = 0, Success = 1, Running = 2 };
enum class BehaviorType { Action = 0, Condition = 1, Decorator = 2, Composite = 3, ChangeState = 4 };
enum class CompositeType { Sequence = 0, Concurrent = 1, Random = 2, Priority = 3, Loop = 4, State = 1000 };
enum class ConcurrencyMode { Unlimit = 0, UntilSuccess = 1, UntilFailure = 2 };
enum class FailurePolicy { FailOnOne = 0, FailOnAll = 1 };
enum class SuccessPolicy { SucceedOnOne = 0, SucceedOnAll = 1 };
enum class PriorityType { HighestPriority = 0, RunningNode = 1 };
enum class DecoratorType { Default = 0, AccessLimit = 1 };
enum class AccessKeyType { CounterLimit = 0, TimeLimit = 1 };

const char* ToString(BehaviorResult result);

class Behavior;
class Action;
class BehaviorTreeState;
class BehaviorTreeStatus;

struct BehaviorParameter {
  BehaviorParameter(std::string name, std::any value) : Name(std::move(name)), Value(std::move(value)) {}
  std::string Name;
  std::any Value;
};

// Read-only, in order; lookups answer the first parameter of that name, or an
// empty value when none matches.
class BehaviorParameterCollection {
 public:
  explicit BehaviorParameterCollection(std::vector<BehaviorParameter> parameters) : _items(std::move(parameters)) {}
  const std::any* GetValue(std::string_view name) const;
  const std::any* operator[](std::string_view name) const { return GetValue(name); }
  int Count() const { return static_cast<int>(_items.size()); }
  const BehaviorParameter& At(int index) const { return _items.at(static_cast<size_t>(index)); }

 private:
  std::vector<BehaviorParameter> _items;
};

using ParameterSet = std::shared_ptr<const BehaviorParameterCollection>;

// The handler types: an empty function is "no handler".
using ActionHandler = std::function<BehaviorResult(Behavior* sender, bool begin, const BehaviorParameterCollection* parameters)>;
using ConditionHandler = std::function<bool(Behavior* sender, const BehaviorParameterCollection* parameters)>;
using ActionBeginHandler = std::function<void(Behavior* sender, const BehaviorParameterCollection* parameters)>;

// Nodes are made with make_shared: a running action keeps itself listed by shared_ptr.
class Behavior : public std::enable_shared_from_this<Behavior> {
 public:
  virtual ~Behavior() = default;
  Behavior(const Behavior&) = delete;
  Behavior& operator=(const Behavior&) = delete;

  const std::string& Name() const { return _Name; }
  BehaviorType Type() const { return _Type; }
  BehaviorResult Result = BehaviorResult::Failure;
  ConcurrencyMode Concurrency = ConcurrencyMode::Unlimit;
  float Weight = 1.0f;
  std::any Tag;
  std::uint32_t LastUpdateId = 0;

  virtual std::string ToString() const { return _Name; }
  virtual bool IsLeaf() const { return false; }
  BehaviorResult Execute(BehaviorTreeStatus& status);
  virtual void ResetBehavior(BehaviorTreeStatus& status);

 protected:
  // Throws ArgumentException "Invalid Behavior name" for an empty name.
  Behavior(std::string name, BehaviorType type);
  virtual BehaviorResult Behave(BehaviorTreeStatus& status) = 0;
  // A node still Running that this pass did not execute returns to Failure.
  void ApplyCommonReset(const BehaviorTreeStatus& status);

 private:
  std::string _Name;
  BehaviorType _Type;
};

// A child slot: the node, its parameters here and its result here.
class BehaviorContainer : public std::enable_shared_from_this<BehaviorContainer> {
 public:
  // Throws ArgumentNullException "Behavior is null." without a node.
  BehaviorContainer(Behavior* parent, std::shared_ptr<Behavior> behavior, ParameterSet parameters);
  Behavior* Parent() const { return _Parent; }
  Behavior& Node() const { return *_Behavior; }
  const std::shared_ptr<Behavior>& BehaviorPtr() const { return _Behavior; }
  const ParameterSet& Parameters() const { return _Parameters; }
  BehaviorResult Result = BehaviorResult::Failure;

  // Logs itself in the status (which may throw when the log is full), then runs the
  // node. Made through make_shared only (composites and decorators do).
  BehaviorResult Execute(BehaviorTreeStatus& status);
  // The node's name.
  std::string ToString() const { return _Behavior->Name(); }

 private:
  Behavior* _Parent;  // not a Ref: the composite or decorator whose child list holds this container
  std::shared_ptr<Behavior> _Behavior;
  ParameterSet _Parameters;
};

// How a parent runs a slot: the slot's parameters become the pass's, then the slot runs.
BehaviorResult RunSlot(const std::shared_ptr<BehaviorContainer>& slot, BehaviorTreeStatus& status);

struct RunningAction {
  std::shared_ptr<AI::Action> Action;
  ParameterSet Parameters;
};

class RunningActionCollection {
 public:
  int Count() const { return static_cast<int>(_items.size()); }
  const RunningAction& operator[](int index) const { return _items.at(static_cast<size_t>(index)); }
  // Ignored when the action is listed already.
  void Add(std::shared_ptr<Action> action, ParameterSet parameters);
  bool Remove(const Action* action);
  bool Contains(const Action* action) const;
  void Clear() { _items.clear(); }
  void Reserve(int count) { _items.reserve(static_cast<size_t>(count)); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

 private:
  std::vector<RunningAction> _items;
};

// What a tree offers to the nodes and the components that drive it.
class IBehaviorTree {
 public:
  using UpdatedEvent = Engine::Event<IBehaviorTree*, const Engine::EventArgs&>;

  virtual ~IBehaviorTree() = default;
  // Raised after every full pass, with empty arguments.
  virtual UpdatedEvent& Updated() = 0;
  virtual void ChangeState(const std::string& destinationState) = 0;
  // Empty before the first pass has chosen a state.
  virtual BehaviorTreeState* CurrentState() const = 0;
  virtual BehaviorTreeStatus& Status() = 0;
  virtual std::string DefaultState() const = 0;
  virtual void Update() = 0;
  virtual void Reset() = 0;
  virtual std::string Name() const = 0;
};

class BehaviorTreeStatus {
 public:
  // The log's length for statuses made from now on (200 at start); below 1 is
  // refused with ArgumentOutOfRangeException.
  static int MaxSequenceLength();
  static void SetMaxSequenceLength(int length);

  explicit BehaviorTreeStatus(IBehaviorTree* tree);

  const BehaviorParameterCollection* Parameters() const { return _Parameters.get(); }
  void SetParameters(AI::ParameterSet parameters) { _Parameters = std::move(parameters); }
  const ParameterSet& ParametersPtr() const { return _Parameters; }
  std::exception_ptr Exception;
  // The text of the kept failure, empty when none.
  std::string ExceptionMessage() const;
  RunningActionCollection RunningActions;
  std::uint32_t UpdateId = 0;
  IBehaviorTree* Tree() const { return _Tree; }
  bool IsInterrupted = false;
  int SequenceCount() const { return _Index + 1; }
  const std::shared_ptr<BehaviorContainer>& ExecutionSequence(int index) const { return _Log.at(static_cast<size_t>(index)); }

  void Begin();
  void Interrupt() { IsInterrupted = true; }
  // Throws IndexOutOfRangeException once the log is full.
  void RegisterForExecution(const std::shared_ptr<BehaviorContainer>& container);
  // Debug lines through the engine's log.
  void LogExecutionSequence() const;
  void LogExecutionSequenceTree(const Behavior* currentState) const;

 private:
  ParameterSet _Parameters;
  IBehaviorTree* _Tree;  // not a Ref: the tree that owns this status
  std::vector<std::shared_ptr<BehaviorContainer>> _Log;
  int _Index = -1;
};

namespace Testing {
// Puts the library's statics back: log length, random service.
void ResetBehaviorStatics();
}  // namespace Testing

}  // namespace Tarvo::Framework::AI

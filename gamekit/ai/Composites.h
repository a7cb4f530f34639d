// Composites: ordered child slots run by a rule. Sequence (all in order, an optional
// start condition), Priority (first that does not fail), Concurrent (all each pass,
// with failure and success policies), Loop (the children LoopCount times, a cycle a
// pass) and Random (one child picked by weight). RunningChildIndex is the resume
// point, -1 when no child runs (also for a new composite: its first run is a new
// run). Children may be added or removed by handlers while a composite runs: the
// walk re-reads the list at every step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamekit/ai/Behavior.h"

namespace Tarvo::Framework::AI {

class Composite : public Behavior {
 public:
  int RunningChildIndex = -1;
  const std::vector<std::shared_ptr<BehaviorContainer>>& Children() const { return _Children; }
  int ChildCount() const { return static_cast<int>(_Children.size()); }
  const BehaviorContainer& operator[](int index) const { return *_Children.at(static_cast<size_t>(index)); }
  auto begin() const { return _Children.begin(); }
  auto end() const { return _Children.end(); }

  virtual AI::CompositeType CompositeType() const = 0;
  // A null child is ignored.
  virtual void Add(std::shared_ptr<Behavior> child, ParameterSet parameters);
  void Add(std::shared_ptr<Behavior> child) { Add(std::move(child), nullptr); }
  virtual void RemoveAll();
  virtual bool Remove(const Behavior* child);
  // Whether `second` sits after the first slot holding `first`.
  bool IsInSequenceChild(const Behavior* first, const Behavior* second) const;
  void ResetBehavior(BehaviorTreeStatus& status) override;

 protected:
  Composite(std::string name) : Behavior(std::move(name), BehaviorType::Composite) {}
  // Was running and this pass did not execute it.
  bool WasLeftRunning(const BehaviorTreeStatus& status) const {
    return Result == BehaviorResult::Running && LastUpdateId != status.UpdateId;
  }
  BehaviorResult RunChild(int index, BehaviorTreeStatus& status);
  void ResetChildren(BehaviorTreeStatus& status, int from);

  std::vector<std::shared_ptr<BehaviorContainer>> _Children;
};

class SequenceSelector : public Composite {
 public:
  using SequenceConditionHandler = std::function<bool()>;
  explicit SequenceSelector(std::string name, SequenceConditionHandler startCondition = {})
      : Composite(std::move(name)), _StartCondition(std::move(startCondition)) {}
  AI::CompositeType CompositeType() const override { return AI::CompositeType::Sequence; }

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;

 private:
  SequenceConditionHandler _StartCondition;
};

class PrioritySelector : public Composite {
 public:
  explicit PrioritySelector(std::string name) : Composite(std::move(name)) {}
  PriorityType Priority = PriorityType::HighestPriority;
  AI::CompositeType CompositeType() const override { return AI::CompositeType::Priority; }

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;
};

class ConcurrentSelector : public Composite {
 public:
  explicit ConcurrentSelector(std::string name) : Composite(std::move(name)) {}
  AI::FailurePolicy FailurePolicy = AI::FailurePolicy::FailOnAll;
  AI::SuccessPolicy SuccessPolicy = AI::SuccessPolicy::SucceedOnAll;
  bool BreakOnConditionFailure = false;
  AI::CompositeType CompositeType() const override { return AI::CompositeType::Concurrent; }
  void ResetBehavior(BehaviorTreeStatus& status) override;
  // Runs only the Condition children with the same failure tests.
  BehaviorResult CheckConditions(BehaviorTreeStatus& status);

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;

 private:
  bool FailureTest() const;
  void ClearFlags() { std::fill(_Ran.begin(), _Ran.end(), false); }
  int _Successes = 0;
  int _Failures = 0;
  std::vector<bool> _Ran;
};

class LoopSelector : public Composite {
 public:
  explicit LoopSelector(std::string name) : Composite(std::move(name)) {}
  int LoopCount = 0;  // 0: endless
  int Cycles() const { return _Cycles; }
  AI::CompositeType CompositeType() const override { return AI::CompositeType::Loop; }
  void ResetBehavior(BehaviorTreeStatus& status) override;

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;

 private:
  int _Cycles = 0;
};

class IRandomService {
 public:
  virtual ~IRandomService() = default;
  // Uniform in [min, max], both ends included.
  virtual float Range(float min, float max) = 0;
};

class RandomSelector : public Composite {
 public:
  // The engine's generator.
  class OrvelRandomService : public IRandomService {
   public:
    float Range(float min, float max) override;
  };
  // Shared by every random selector; made on first use when none is set.
  static inline std::shared_ptr<IRandomService> RandomService;
  static IRandomService& Service();

  explicit RandomSelector(std::string name) : Composite(std::move(name)) {}
  float TotalWeight() const { return _TotalWeight; }
  AI::CompositeType CompositeType() const override { return AI::CompositeType::Random; }
  // A null child is an ArgumentNullException here (its weight counts).
  void Add(std::shared_ptr<Behavior> child, ParameterSet parameters) override;
  using Composite::Add;
  void RemoveAll() override;
  bool Remove(const Behavior* child) override;

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;

 private:
  int Pick();
  float _TotalWeight = 0.0f;
};

}  // namespace Tarvo::Framework::AI

// Leaf nodes: Action (a handler run over several passes, held Running for at least
// MinDuration seconds of game time), Condition (a yes/no handler, optionally
// reversed) and ChangeState (asks the tree for another state).
#pragma once

#include <string>

#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "gamekit/ai/Behavior.h"

namespace Tarvo::Framework::AI {

class Action : public Behavior {
 public:
  Action(std::string name, ActionHandler handler = {}, float minDuration = 0.0f);

  ActionHandler Handler;
  float MinDuration() const { return _MinDuration; }
  bool IsBegined() const { return _IsBegined; }
  void SetIsBegined(bool begun);
  bool AlreadyUpdated = false;
  float ElapsedTime() const;

  Engine::Event<Action&> Reset;
  Engine::Event<Action&> Finish;

  bool IsLeaf() const override { return true; }
  void ResetBehavior(BehaviorTreeStatus& status) override;
  // Running: OnReset and Failure; always: timer stopped, not begun.
  void Interrupt();
  BehaviorResult Continue(BehaviorTreeStatus& status) { return Behave(status); }
  // The runner's step between passes for a listed running action.
  void UpdateImmediately(BehaviorTreeStatus& status);
  virtual void OnReset();

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;

 private:
  BehaviorResult CallHandler(bool begin, const BehaviorTreeStatus& status);

  float _MinDuration;
  BehaviorResult _InternalResult = BehaviorResult::Failure;
  TimeWatch _Timer;
  bool _IsBegined = false;
};

class Condition : public Behavior {
 public:
  Condition(std::string name, ConditionHandler handler = {});
  ConditionHandler Handler;
  bool Reverse = false;
  bool IsLeaf() const override { return true; }

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;
};

class ChangeState : public Behavior {
 public:
  ChangeState(std::string name, std::string destinationState);
  std::string DestinationState;

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;
};

}  // namespace Tarvo::Framework::AI

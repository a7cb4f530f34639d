#include "gamekit/ai/Leaves.h"

namespace Tarvo::Framework::AI {

Action::Action(std::string name, ActionHandler handler, float minDuration)
    : Behavior(std::move(name), BehaviorType::Action), Handler(std::move(handler)), _MinDuration(minDuration) {}

void Action::SetIsBegined(bool begun) {
  if (begun && !_IsBegined) _Timer.Begin(_MinDuration);
  _IsBegined = begun;
}

float Action::ElapsedTime() const { return _IsBegined ? _Timer.ElapsedTime() : 0.0f; }

BehaviorResult Action::CallHandler(bool begin, const BehaviorTreeStatus& status) {
  if (!Handler) return BehaviorResult::Failure;
  return Handler(this, begin, status.Parameters());
}

BehaviorResult Action::Behave(BehaviorTreeStatus& status) {
  if (AlreadyUpdated) {
    AlreadyUpdated = false;  // the runner already moved it on between passes
  } else if (!_IsBegined || _InternalResult == BehaviorResult::Running) {
    _InternalResult = CallHandler(!_IsBegined, status);
  }
  if (!_IsBegined) SetIsBegined(true);
  const bool over = _Timer.IsOver();
  const BehaviorResult r = _InternalResult;
  if (r == BehaviorResult::Running) {
    if (!status.RunningActions.Contains(this)) {
      status.RunningActions.Add(std::static_pointer_cast<Action>(shared_from_this()), status.ParametersPtr());
    }
  } else {
    status.RunningActions.Remove(this);
  }
  if (over && r != BehaviorResult::Running) {
    if (r == BehaviorResult::Success) Finish.Raise(*this);
    _IsBegined = false;
  }
  return over ? r : BehaviorResult::Running;
}

void Action::UpdateImmediately(BehaviorTreeStatus& status) {
  if (_InternalResult == BehaviorResult::Running) {
    try {
      _InternalResult = CallHandler(false, status);
      Result = _InternalResult;
    } catch (const std::exception&) {
      status.Exception = std::current_exception();
      Result = _InternalResult = BehaviorResult::Failure;
      return;
    }
  }
  AlreadyUpdated = true;
}

void Action::ResetBehavior(BehaviorTreeStatus& status) {
  if (Result != BehaviorResult::Running || LastUpdateId == status.UpdateId) return;
  if (!status.RunningActions.Remove(this)) return;  // only waiting out MinDuration: kept
  OnReset();
  if (Result == BehaviorResult::Running) Result = BehaviorResult::Failure;
}

void Action::Interrupt() {
  if (Result == BehaviorResult::Running) {
    OnReset();
    Result = BehaviorResult::Failure;
  }
  _Timer.End();
  _IsBegined = false;
}

void Action::OnReset() {
  _IsBegined = false;
  AlreadyUpdated = false;
  _Timer.End();
  Reset.Raise(*this);
}

Condition::Condition(std::string name, ConditionHandler handler)
    : Behavior(std::move(name), BehaviorType::Condition), Handler(std::move(handler)) {}

BehaviorResult Condition::Behave(BehaviorTreeStatus& status) {
  if (!Handler) return BehaviorResult::Failure;
  bool yes = Handler(this, status.Parameters());
  if (Reverse) yes = !yes;
  return yes ? BehaviorResult::Success : BehaviorResult::Failure;
}

ChangeState::ChangeState(std::string name, std::string destinationState)
    : Behavior(std::move(name), BehaviorType::ChangeState), DestinationState(std::move(destinationState)) {}

BehaviorResult ChangeState::Behave(BehaviorTreeStatus& status) {
  if (status.Tree() != nullptr && !status.IsInterrupted) status.Tree()->ChangeState(DestinationState);
  return BehaviorResult::Success;
}

}  // namespace Tarvo::Framework::AI

#include "gamekit/ai/Decorators.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework::AI {

Decorator::Decorator(std::string name, ConditionHandler handler)
    : Behavior(std::move(name), BehaviorType::Decorator), Handler(std::move(handler)) {}

void Decorator::SetChild(std::shared_ptr<Behavior> child, ParameterSet parameters) {
  if (!child) return;
  _Child = std::make_shared<BehaviorContainer>(this, std::move(child), std::move(parameters));
}

BehaviorResult Decorator::Behave(BehaviorTreeStatus& status) {
  BehaviorResult result = BehaviorResult::Failure;
  if (_Child && (!Handler || Result == BehaviorResult::Running || Handler(this, status.Parameters()))) {
    result = TraceChild(status);
  }
  if (NeverFail && result == BehaviorResult::Failure) return BehaviorResult::Success;
  return result;
}

BehaviorResult Decorator::TraceChild(BehaviorTreeStatus& status) {
  if (!_Child) return BehaviorResult::Failure;
  return RunSlot(_Child, status);
}

void Decorator::ResetBehavior(BehaviorTreeStatus& status) {
  if (Result != BehaviorResult::Running) return;
  if (_Child) {
    const std::shared_ptr<BehaviorContainer> child = _Child;
    child->Node().ResetBehavior(status);
  }
  ApplyCommonReset(status);
}

AccessKey::AccessKey(std::string key) : _Key(std::move(key)) {
  if (_Key.empty()) throw Engine::ArgumentException("you must provide valid key");
}

CounterLimitAccessKey::CounterLimitAccessKey(std::string key, int maxAccessCount)
    : AccessKey(std::move(key)), _MaxAccessCount(std::max(1, maxAccessCount)) {}

bool CounterLimitAccessKey::Lock() {
  if (_AccessCount >= _MaxAccessCount) return false;
  ++_AccessCount;
  return true;
}

void CounterLimitAccessKey::Unlock() { _AccessCount = std::max(0, _AccessCount - 1); }

TimeLimitAccessKey::TimeLimitAccessKey(std::string key, float timeInterval)
    : AccessKey(std::move(key)), _TimeInterval(std::max(timeInterval, 0.1f)) {
  _Timer.Begin(_TimeInterval);
}

bool TimeLimitAccessKey::Lock() {
  if (_Held) return false;
  if (_Timer.IsEnabledButNotOver()) return false;
  if (_Timer.IsEnabled()) _Timer.End();
  _Held = true;
  return true;
}

void TimeLimitAccessKey::Unlock() {
  _Timer.Begin(_TimeInterval);
  _Held = false;
}

AccessLimitDecorator::AccessLimitDecorator(std::string name, ConditionHandler handler,
                                           std::shared_ptr<AI::AccessKey> accessKey)
    : Decorator(std::move(name), std::move(handler)), _AccessKey(std::move(accessKey)) {
  if (!_AccessKey) throw Engine::ArgumentNullException("Accesskey is null.");
}

BehaviorResult AccessLimitDecorator::TraceChild(BehaviorTreeStatus& status) {
  if (!_AccessKey) return BehaviorResult::Failure;
  if (!_Locked) {
    _Locked = _AccessKey->Lock();
    if (!_Locked) return BehaviorResult::Failure;
  }
  const BehaviorResult result = Decorator::TraceChild(status);
  if (result != BehaviorResult::Running && _Locked) {
    _AccessKey->Unlock();
    _Locked = false;
  }
  return result;
}

void AccessLimitDecorator::ResetBehavior(BehaviorTreeStatus& status) {
  if (_Locked && Result == BehaviorResult::Running && LastUpdateId != status.UpdateId) ReleaseLock();
  Decorator::ResetBehavior(status);
}

void AccessLimitDecorator::ReleaseLock() {
  if (!_Locked) return;
  _AccessKey->Unlock();
  _Locked = false;
}

}  // namespace Tarvo::Framework::AI

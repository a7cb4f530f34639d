#include "gamekit/ai/Composites.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

namespace Tarvo::Framework::AI {

// --- Composite -----------------------------------------------------------------------

void Composite::Add(std::shared_ptr<Behavior> child, ParameterSet parameters) {
  if (!child) return;
  _Children.push_back(std::make_shared<BehaviorContainer>(this, std::move(child), std::move(parameters)));
}

void Composite::RemoveAll() { _Children.clear(); }

bool Composite::Remove(const Behavior* child) {
  if (child == nullptr) return false;
  auto it = std::find_if(_Children.begin(), _Children.end(), [&](const auto& c) { return &c->Node() == child; });
  if (it == _Children.end()) return false;
  _Children.erase(it);
  return true;
}

bool Composite::IsInSequenceChild(const Behavior* first, const Behavior* second) const {
  auto it = std::find_if(_Children.begin(), _Children.end(), [&](const auto& c) { return &c->Node() == first; });
  if (it == _Children.end()) return false;
  return std::any_of(it + 1, _Children.end(), [&](const auto& c) { return &c->Node() == second; });
}

BehaviorResult Composite::RunChild(int index, BehaviorTreeStatus& status) {
  if (index < 0 || index >= ChildCount()) {
    RunningChildIndex = -1;
    throw Engine::ArgumentOutOfRangeException("index: no child at " + std::to_string(index) + " of " + Name());
  }
  return RunSlot(_Children[static_cast<size_t>(index)], status);
}

void Composite::ResetChildren(BehaviorTreeStatus& status, int from) {
  // By index: a reset handler may change the list.
  for (int i = from; i < ChildCount(); ++i) {
    const std::shared_ptr<BehaviorContainer> slot = _Children[static_cast<size_t>(i)];
    slot->Node().ResetBehavior(status);
  }
}

void Composite::ResetBehavior(BehaviorTreeStatus& status) {
  if (Result != BehaviorResult::Running) return;
  if (WasLeftRunning(status)) RunningChildIndex = -1;
  ResetChildren(status, 0);
  ApplyCommonReset(status);
}

// --- Sequence ------------------------------------------------------------------------

BehaviorResult SequenceSelector::Behave(BehaviorTreeStatus& status) {
  int index = RunningChildIndex;
  if (index < 0) {
    if (_StartCondition && !_StartCondition()) return BehaviorResult::Failure;
    index = 0;
  }
  BehaviorResult result = BehaviorResult::Failure;
  for (;;) {
    if (index >= ChildCount() || status.IsInterrupted) {
      RunningChildIndex = -1;
      return result;
    }
    result = RunChild(index, status);
    if (result == BehaviorResult::Running) {
      RunningChildIndex = index;
      return BehaviorResult::Running;
    }
    RunningChildIndex = -1;
    if (result == BehaviorResult::Failure) return BehaviorResult::Failure;
    ++index;
  }
}

// --- Priority ------------------------------------------------------------------------

BehaviorResult PrioritySelector::Behave(BehaviorTreeStatus& status) {
  int index = RunningChildIndex;
  if (Priority == PriorityType::HighestPriority || index < 0) {
    index = 0;
    RunningChildIndex = 0;
  }
  while (index < ChildCount() && !status.IsInterrupted) {
    const BehaviorResult r = RunChild(index, status);
    if (r == BehaviorResult::Running) {
      RunningChildIndex = index;
      return BehaviorResult::Running;
    }
    RunningChildIndex = -1;
    ++index;
    if (r == BehaviorResult::Success) {
      ResetChildren(status, index);  // a lower child still running stops here
      return BehaviorResult::Success;
    }
  }
  return BehaviorResult::Failure;
}

// --- Concurrent ----------------------------------------------------------------------

bool ConcurrentSelector::FailureTest() const {
  return (FailurePolicy == AI::FailurePolicy::FailOnAll && _Failures == ChildCount()) ||
         (FailurePolicy == AI::FailurePolicy::FailOnOne && _Failures > 0);
}

BehaviorResult ConcurrentSelector::Behave(BehaviorTreeStatus& status) {
  _Successes = 0;
  _Failures = 0;
  if (_Ran.size() != _Children.size()) _Ran.assign(_Children.size(), false);
  for (int i = 0; i < ChildCount(); ++i) {
    if (status.IsInterrupted) {
      ClearFlags();
      return BehaviorResult::Running;
    }
    if (_Ran.size() != _Children.size()) _Ran.resize(_Children.size(), false);  // a handler changed the list
    const std::shared_ptr<BehaviorContainer> slot = _Children[static_cast<size_t>(i)];
    status.SetParameters(slot->Parameters());
    const Behavior& node = slot->Node();
    if (_Ran[static_cast<size_t>(i)]) {
      if (node.Concurrency == ConcurrencyMode::UntilFailure && node.Result == BehaviorResult::Failure) {
        ++_Failures;
        if (FailureTest()) {
          ClearFlags();
          return BehaviorResult::Failure;
        }
        continue;
      }
      if (node.Concurrency == ConcurrencyMode::UntilSuccess && node.Result == BehaviorResult::Success) {
        ++_Successes;
        if (SuccessPolicy == AI::SuccessPolicy::SucceedOnAll && _Successes == ChildCount()) {
          ClearFlags();
          return BehaviorResult::Success;
        }
        continue;
      }
    }
    const BehaviorResult r = RunSlot(slot, status);
    if (r == BehaviorResult::Success) {
      ++_Successes;
    } else if (r == BehaviorResult::Failure) {
      if (BreakOnConditionFailure && node.Type() == BehaviorType::Condition) {
        ClearFlags();
        return BehaviorResult::Failure;
      }
      ++_Failures;
    }
    if (FailureTest()) {
      ClearFlags();
      return BehaviorResult::Failure;
    }
    if ((SuccessPolicy == AI::SuccessPolicy::SucceedOnAll && _Successes == ChildCount()) ||
        (SuccessPolicy == AI::SuccessPolicy::SucceedOnOne && r == BehaviorResult::Success)) {
      ClearFlags();
      return BehaviorResult::Success;
    }
    if (static_cast<size_t>(i) < _Ran.size()) _Ran[static_cast<size_t>(i)] = true;
  }
  return BehaviorResult::Running;
}

BehaviorResult ConcurrentSelector::CheckConditions(BehaviorTreeStatus& status) {
  _Failures = 0;
  for (int i = 0; i < ChildCount(); ++i) {
    const std::shared_ptr<BehaviorContainer> slot = _Children[static_cast<size_t>(i)];
    if (slot->Node().Type() != BehaviorType::Condition) continue;
    const BehaviorResult r = RunSlot(slot, status);
    if (r == BehaviorResult::Failure) {
      if (BreakOnConditionFailure) return BehaviorResult::Failure;
      ++_Failures;
      if (FailureTest()) return BehaviorResult::Failure;
    } else if (r == BehaviorResult::Success && SuccessPolicy == AI::SuccessPolicy::SucceedOnOne) {
      break;
    }
  }
  return BehaviorResult::Success;
}

void ConcurrentSelector::ResetBehavior(BehaviorTreeStatus& status) {
  if (WasLeftRunning(status)) ClearFlags();
  Composite::ResetBehavior(status);
}

// --- Loop ----------------------------------------------------------------------------

BehaviorResult LoopSelector::Behave(BehaviorTreeStatus& status) {
  int index = RunningChildIndex < 0 ? 0 : RunningChildIndex;
  BehaviorResult result = BehaviorResult::Failure;
  for (;;) {
    if (index >= ChildCount() || status.IsInterrupted) {
      if (result == BehaviorResult::Failure) {
        _Cycles = 0;
        return BehaviorResult::Failure;
      }
      RunningChildIndex = 0;
      if (LoopCount < 1 || _Cycles + 1 < LoopCount) {
        ++_Cycles;
        return BehaviorResult::Running;
      }
      _Cycles = 0;
      return BehaviorResult::Success;
    }
    result = RunChild(index, status);
    if (result == BehaviorResult::Running) {
      RunningChildIndex = index;
      return BehaviorResult::Running;
    }
    RunningChildIndex = -1;
    ++index;
    if (result == BehaviorResult::Failure) {
      _Cycles = 0;
      return BehaviorResult::Failure;
    }
  }
}

void LoopSelector::ResetBehavior(BehaviorTreeStatus& status) {
  if (WasLeftRunning(status)) _Cycles = 0;
  Composite::ResetBehavior(status);
}

// --- Random --------------------------------------------------------------------------

float RandomSelector::OrvelRandomService::Range(float min, float max) { return Engine::Random::Range(min, max); }

IRandomService& RandomSelector::Service() {
  if (!RandomService) RandomService = std::make_shared<OrvelRandomService>();
  return *RandomService;
}

void RandomSelector::Add(std::shared_ptr<Behavior> child, ParameterSet parameters) {
  if (!child) throw Engine::ArgumentNullException("child");
  _TotalWeight += child->Weight;
  Composite::Add(std::move(child), std::move(parameters));
}

void RandomSelector::RemoveAll() {
  Composite::RemoveAll();
  _TotalWeight = 0.0f;
}

bool RandomSelector::Remove(const Behavior* child) {
  if (child == nullptr) return false;
  const float weight = child->Weight;
  if (!Composite::Remove(child)) return false;
  _TotalWeight = std::max(0.0f, _TotalWeight - weight);
  return true;
}

int RandomSelector::Pick() {
  float r = Service().Range(0.0f, _TotalWeight);
  for (int i = 0; i < ChildCount(); ++i) {
    const float w = _Children[static_cast<size_t>(i)]->Node().Weight;
    if (r < w) return i;
    r -= w;
  }
  return 0;
}

BehaviorResult RandomSelector::Behave(BehaviorTreeStatus& status) {
  if (RunningChildIndex < 0) RunningChildIndex = Pick();
  const BehaviorResult r = RunChild(RunningChildIndex, status);  // none: a checked error, caught by Execute
  if (r == BehaviorResult::Running) return BehaviorResult::Running;
  RunningChildIndex = -1;
  return r;
}

}  // namespace Tarvo::Framework::AI

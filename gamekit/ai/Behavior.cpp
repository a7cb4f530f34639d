#include "gamekit/ai/Behavior.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "gamekit/ai/Composites.h"
#include "gamekit/ai/Decorators.h"

namespace Tarvo::Framework::AI {
namespace {

int& MaxLength() {
  static int length = 200;
  return length;
}

}  // namespace

const char* ToString(BehaviorResult result) {
  switch (result) {
    case BehaviorResult::Failure: return "Failure";
    case BehaviorResult::Success: return "Success";
    case BehaviorResult::Running: return "Running";
  }
  return "Failure";
}

const std::any* BehaviorParameterCollection::GetValue(std::string_view name) const {
  for (const BehaviorParameter& p : _items) {
    if (p.Name == name) return &p.Value;
  }
  return nullptr;
}

Behavior::Behavior(std::string name, BehaviorType type) : _Name(std::move(name)), _Type(type) {
  if (_Name.empty()) throw Engine::ArgumentException("Invalid Behavior name");
}

BehaviorResult Behavior::Execute(BehaviorTreeStatus& status) {
  LastUpdateId = status.UpdateId;
  try {
    Result = Behave(status);
  } catch (const std::exception&) {
    status.Exception = std::current_exception();
    Result = BehaviorResult::Failure;
  }
  return Result;
}

void Behavior::ApplyCommonReset(const BehaviorTreeStatus& status) {
  if (Result == BehaviorResult::Running && LastUpdateId != status.UpdateId) Result = BehaviorResult::Failure;
}

void Behavior::ResetBehavior(BehaviorTreeStatus& status) { ApplyCommonReset(status); }

BehaviorContainer::BehaviorContainer(Behavior* parent, std::shared_ptr<Behavior> behavior, ParameterSet parameters)
    : _Parent(parent), _Behavior(std::move(behavior)), _Parameters(std::move(parameters)) {
  if (!_Behavior) throw Engine::ArgumentNullException("Behavior is null.");
}

BehaviorResult BehaviorContainer::Execute(BehaviorTreeStatus& status) {
  // Held: a handler may drop this slot from its parent while the node runs.
  const std::shared_ptr<BehaviorContainer> self = shared_from_this();
  status.RegisterForExecution(self);
  const std::shared_ptr<Behavior> node = _Behavior;
  Result = node->Execute(status);
  return Result;
}

BehaviorResult RunSlot(const std::shared_ptr<BehaviorContainer>& slot, BehaviorTreeStatus& status) {
  const std::shared_ptr<BehaviorContainer> held = slot;  // survives the parent's list changing
  status.SetParameters(held->Parameters());
  return held->Execute(status);
}

void RunningActionCollection::Add(std::shared_ptr<Action> action, ParameterSet parameters) {
  if (!action || Contains(action.get())) return;
  _items.push_back({std::move(action), std::move(parameters)});
}

bool RunningActionCollection::Remove(const Action* action) {
  auto it = std::find_if(_items.begin(), _items.end(), [&](const RunningAction& r) { return r.Action.get() == action; });
  if (it == _items.end()) return false;
  _items.erase(it);
  return true;
}

bool RunningActionCollection::Contains(const Action* action) const {
  return std::any_of(_items.begin(), _items.end(), [&](const RunningAction& r) { return r.Action.get() == action; });
}

int BehaviorTreeStatus::MaxSequenceLength() { return MaxLength(); }

void BehaviorTreeStatus::SetMaxSequenceLength(int length) {
  if (length < 1) throw Engine::ArgumentOutOfRangeException("MaxSequenceLength must be at least 1");
  MaxLength() = length;
}

BehaviorTreeStatus::BehaviorTreeStatus(IBehaviorTree* tree)
    : _Tree(tree), _Log(static_cast<size_t>(MaxLength())) {}

std::string BehaviorTreeStatus::ExceptionMessage() const {
  if (!Exception) return {};
  try {
    std::rethrow_exception(Exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

void BehaviorTreeStatus::Begin() {
  Exception = nullptr;
  IsInterrupted = false;
  _Index = -1;
  ++UpdateId;
}

void BehaviorTreeStatus::RegisterForExecution(const std::shared_ptr<BehaviorContainer>& container) {
  ++_Index;
  if (_Index >= static_cast<int>(_Log.size())) {
    _Index = static_cast<int>(_Log.size()) - 1;
    throw Engine::IndexOutOfRangeException(
        "ExecutionSequence buffer is low. to avoid this error set higher value to 'BehaviorStatus.MaxSequenceLength'.");
  }
  _Log[static_cast<size_t>(_Index)] = container;
}

void BehaviorTreeStatus::LogExecutionSequence() const {
  for (int i = 0; i <= _Index && i < static_cast<int>(_Log.size()) && _Log[static_cast<size_t>(i)]; ++i) {
    const BehaviorContainer& c = *_Log[static_cast<size_t>(i)];
    Engine::Log::Info(std::to_string(i + 1) + " - " + c.ToString() + " : " + AI::ToString(c.Result));
  }
}

namespace {

void LogTree(const BehaviorTreeStatus& status, const Behavior& node, int& position, int indent) {
  if (position >= status.SequenceCount() - 1) return;
  const std::shared_ptr<BehaviorContainer>& entry = status.ExecutionSequence(position);
  if (!entry) return;
  if (&entry->Node() == &node) {
    Engine::Log::Info(std::to_string(position) + " - " + std::string(static_cast<size_t>(indent), '\t') + node.Name() +
                      " : " + AI::ToString(node.Result));
    ++position;
  }
  if (const auto* composite = dynamic_cast<const Composite*>(&node)) {
    for (int i = 0; i < composite->ChildCount(); ++i) LogTree(status, (*composite)[i].Node(), position, indent + 1);
  } else if (const auto* decorator = dynamic_cast<const Decorator*>(&node)) {
    if (decorator->Child()) LogTree(status, decorator->Child()->Node(), position, indent + 1);
  }
}

}  // namespace

void BehaviorTreeStatus::LogExecutionSequenceTree(const Behavior* currentState) const {
  if (currentState == nullptr) return;
  int position = 0;
  LogTree(*this, *currentState, position, 0);
}

namespace Testing {
void ResetBehaviorStatics() {
  MaxLength() = 200;
  RandomSelector::RandomService = nullptr;
}
}  // namespace Testing

}  // namespace Tarvo::Framework::AI

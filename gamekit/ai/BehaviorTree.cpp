/*
 * Builds a tree's states once, then drives them in timed passes. Between passes Update moves on
 * just the running actions; once the interval is over, a state change is pending or an action has
 * finished, it hands over to ForceUpdate, which settles the pending state first and then runs the
 * current one. ChangeState only records a request, so _CurrentState stays null until an update.
 * Build has to come before these calls, since it creates the _Status they use.
 */
#include "gamekit/ai/BehaviorTree.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "gamekit/ai/Decorators.h"
#include "gamekit/ai/Leaves.h"

namespace Tarvo::Framework::AI {

namespace {

// The actions a tree holds: no more than these can run at once.
int CountActions(const Behavior& node) {
  if (dynamic_cast<const Action*>(&node) != nullptr) return 1;
  int count = 0;
  if (const auto* composite = dynamic_cast<const Composite*>(&node)) {
    for (const auto& slot : *composite) count += CountActions(slot->Node());
  } else if (const auto* decorator = dynamic_cast<const Decorator*>(&node)) {
    if (decorator->Child()) count += CountActions(decorator->Child()->Node());
  }
  return count;
}

}  // namespace

BehaviorTreeState::BehaviorTreeState(std::string name, float minDuration)
    : PrioritySelector(std::move(name)), MinDuration(minDuration) {
  Priority = PriorityType::HighestPriority;
}

// Separate from the constructor because CreateTree, DefaultState and Initialize are virtual, and a
// base constructor can't reach a subclass's overrides.
void BehaviorTree::Build() {
  _States = CreateTree();
  if (_States.empty()) throw Engine::InvalidProgramException("You must provide at least one valid state");
  for (const auto& state : _States) {
    if (!state) throw Engine::InvalidProgramException("You must provide at least one valid state");
    if (!_ByName.emplace(state->Name(), state.get()).second) {
      throw Engine::ArgumentException("An item with the same key has already been added. Key: " + state->Name());
    }
  }
  _Status = std::make_unique<BehaviorTreeStatus>(this);
  // Sized once so that running the tree never grows these lists.
  int actions = 0;
  for (const auto& state : _States) actions += CountActions(*state);
  _Status->RunningActions.Reserve(actions);
  _Walk.reserve(static_cast<size_t>(actions));
  _Finished.reserve(static_cast<size_t>(actions));
  // Nothing has run yet, so a Reset before the first pass returns at once.
  _ResetDone = true;
  ChangeState(DefaultState());
  Initialize();
}

void BehaviorTree::ChangeState(const std::string& destinationState) {
  if (destinationState.empty()) throw Engine::ArgumentException("Invalid state");
  if (_CurrentState != nullptr && _CurrentState->Name() == destinationState) return;
  // Cleared before the lookup, so an unknown name also cancels the change that was pending. An
  // empty name throws earlier and leaves it.
  _NextState = nullptr;
  auto found = _ByName.find(destinationState);
  if (found == _ByName.end()) throw Engine::ArgumentException("Invalid state");
  _NextState = found->second;
  _Status->IsInterrupted = true;
}

void BehaviorTree::LogException() {
  if (_Status->Exception) Engine::Log::Error(_Status->ExceptionMessage());
}

void BehaviorTree::Update() {
  _Status->Exception = nullptr;
  const float now = Engine::Time::time();
  // With an interval of 0.2 and the last pass at 1.0, a call at 1.1 lands here and one at 1.3
  // makes a pass. A pending change skips the wait.
  if (UpdateTimeInterval > 0 && _NextState == nullptr && now < _LastUpdateTime + UpdateTimeInterval) {
    if (!ContinuousUpdate) return;
    // A snapshot: a handler may reset the tree or change the list while it runs.
    _Walk.assign(_Status->RunningActions.begin(), _Status->RunningActions.end());
    for (const RunningAction& entry : _Walk) {
      if (!_Status->RunningActions.Contains(entry.Action.get())) continue;
      _Status->SetParameters(entry.Parameters);
      entry.Action->UpdateImmediately(*_Status);
      if (entry.Action->Result != BehaviorResult::Running) _Finished.push_back(entry.Action);
    }
    _Walk.clear();
    // Logged now: the early pass below starts afresh.
    LogException();
    if (_Finished.empty()) return;
  }
  ForceUpdate();  // logs its own pass's failure
  for (const std::shared_ptr<Action>& action : _Finished) {
    // An action that the pass started again is Running once more and stays listed.
    if (action->Result != BehaviorResult::Running) _Status->RunningActions.Remove(action.get());
    action->AlreadyUpdated = false;
  }
  _Finished.clear();
}

void BehaviorTree::StopRunningActions() {
  _Walk.assign(_Status->RunningActions.begin(), _Status->RunningActions.end());
  for (const RunningAction& entry : _Walk) entry.Action->Interrupt();
  _Walk.clear();
  _Status->RunningActions.Clear();
}

void BehaviorTree::ForceUpdate() {
  _ResetDone = false;
  _LastUpdateTime = Engine::Time::time();
  if (_NextState != nullptr) {
    if (_NextState == _CurrentState) return;
    // Comes before the stay check, so actions stop even while the state can't be left yet.
    StopRunningActions();
    if (_CurrentState == nullptr) {
      _CurrentState = _NextState;
      _NextState = nullptr;
      OnStateChanged("", _CurrentState->Name());
    } else if (_CurrentState->CanLeave()) {
      BehaviorTreeState* old = _CurrentState;
      _Status->Begin();
      old->ResetBehavior(*_Status);
      old->Begin();  // the stay of the state being left counts from now
      _CurrentState = _NextState;
      // Cleared before the event, so a handler may ask for a further change; the check below then
      // ends this call and the next update takes it up.
      _NextState = nullptr;
      OnStateChanged(old->Name(), _CurrentState->Name());
    }
    if (_NextState != nullptr) return;  // held by the minimum stay: no pass
  }
  _Status->Begin();
  _CurrentState->Execute(*_Status);
  LogException();
  _CurrentState->ResetBehavior(*_Status);
  OnUpdated();
}

void BehaviorTree::Reset() {
  if (_ResetDone) return;
  _Status->Begin();
  if (_CurrentState != nullptr) _CurrentState->ResetBehavior(*_Status);
  _ResetDone = true;
  // Only a request: the state does not switch before the next update.
  ChangeState(DefaultState());
}

void BehaviorTree::OnStateChanged(const std::string& preState, const std::string& newState) {
  StateChanged.Raise(this, ChangeStateEventArgs(preState, newState));
}

void BehaviorTree::OnUpdated() { _Updated.Raise(this, Engine::EventArgs::Empty); }

}  // namespace Tarvo::Framework::AI

/*
 * Turns touches and key presses into gesture and move events, once per frame. Awake makes the
 * touch slots and hooks EarlyStep into the frame; Step then refreshes the slots, runs the
 * detectors against them, matches the button buffer against the moves and last looks at the idle
 * reset. The refresh has to come first, since detectors read phases and claims from the slots.
 * Registration goes through static calls that look up the current instance. The detector and move
 * walks iterate over a copied list and recheck registration, so handlers may add or remove entries
 * meanwhile.
 */
#include "input/io/InputManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework::IO {

namespace {

// A Ref: a manager freed without its hooks (a reset core) reads as gone.
Engine::Ref<InputManager>& TheInstance() {
  static Engine::Ref<InputManager> instance;
  return instance;
}

// Runs f; a throw is logged and answers false.
template <class F>
bool Guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Exception in a gesture detector: ") + e.what());
  } catch (...) {
    Engine::Log::Error("Exception in a gesture detector: unknown exception");
  }
  return false;
}

// Bits held by live buttons.
std::uint32_t& TakenBits() {
  // One mask for the whole process, not one per manager: every button draws from the same 32 bits.
  static std::uint32_t bits = 0;
  return bits;
}

// Touches of real fingers: the mouse's stand-in touch is the simulation's business.
bool AnyFingerTouch() {
  for (const Engine::Touch& t : Engine::Input::touches()) {
    if (!t.fromMouse) return true;
  }
  return false;
}

}  // namespace

// ---- InputButton -------------------------------------------------------------

InputButton::InputButton(std::string name, std::vector<Engine::KeyCode> keys, bool isDirection)
    : _Value(0), _Name(std::move(name)), _Keys(std::move(keys)), _IsDirection(isDirection) {
  // Takes the lowest clear bit: with bits 0 and 2 held (mask 5) the scan stops at 1 and the value
  // is 2. Bit 31 gives a negative int, which still works as a mask.
  std::uint32_t& taken = TakenBits();
  int bit = 0;
  while (bit < 32 && (taken & (1u << bit)) != 0) ++bit;
  // Thrown before the mask changes, and the destructor does not run for an unfinished constructor,
  // so no bit is taken or given back.
  if (bit >= 32) throw Engine::InvalidOperationException("Can not create more than 32 buttons");
  taken |= 1u << bit;
  _Value = static_cast<int>(1u << bit);
}

InputButton::~InputButton() { TakenBits() &= ~static_cast<std::uint32_t>(_Value); }

bool InputButton::IsPressed() const {
  return std::any_of(_Keys.begin(), _Keys.end(), [](Engine::KeyCode k) { return Engine::Input::GetKeyDown(k); });
}

// ---- registration ------------------------------------------------------------

InputManager* InputManager::Instance() { return TheInstance().Get(); }

void InputManager::Add(std::shared_ptr<GestureDetector> detector) {
  InputManager* m = Instance();
  if (m == nullptr || !detector) return;
  m->_GestureDetectors.push_back(std::move(detector));
  m->_NeedToSortGestures = true;
}

bool InputManager::Remove(const GestureDetector* detector) {
  InputManager* m = Instance();
  if (m == nullptr) return false;
  auto& list = m->_GestureDetectors;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& d) { return d.get() == detector; });
  if (it == list.end()) return false;
  // The list may hold the last owner; this copy keeps the detector alive through Reset, which runs
  // when it is already off the list.
  const std::shared_ptr<GestureDetector> keep = *it;
  list.erase(it);
  keep->Reset();
  return true;
}

void InputManager::RemoveAllGestures() {
  InputManager* m = Instance();
  if (m == nullptr) return;
  const auto list = std::move(m->_GestureDetectors);
  // A moved-from vector has an unspecified state, so it is emptied explicitly. The resets walk the
  // local list, which changes to the registry cannot disturb.
  m->_GestureDetectors.clear();
  for (const auto& d : list) {
    // A disabled detector was already reset when SetIsEnabled turned it off.
    if (d->IsEnabled()) d->Reset();
  }
}

void InputManager::Add(std::shared_ptr<Move> move) {
  InputManager* m = Instance();
  if (m == nullptr || !move) return;
  m->_Moves.push_back(std::move(move));
  // Only an addition sets this flag, so removing a move leaves the buffer capacity as it is until
  // the next Add.
  m->_NeedToSortMoves = true;
}

bool InputManager::Remove(const Move* move) {
  InputManager* m = Instance();
  if (m == nullptr) return false;
  auto& list = m->_Moves;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.get() == move; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void InputManager::RemoveAllMoves() {
  if (InputManager* m = Instance()) m->_Moves.clear();
}

std::shared_ptr<InputButton> InputManager::CreateButton(std::string name, std::vector<Engine::KeyCode> keys) {
  InputManager* m = Instance();
  if (m == nullptr) throw Engine::InvalidOperationException("Can not create a button without an InputManager");
  auto button = std::make_shared<InputButton>(std::move(name), std::move(keys));
  // Manager and caller share the button, so its bit stays taken until both let go.
  m->_Buttons.push_back(button);
  return button;
}

bool InputManager::IsRegistered(const GestureDetector* d) const {
  return std::any_of(_GestureDetectors.begin(), _GestureDetectors.end(), [&](const auto& x) { return x.get() == d; });
}

bool InputManager::IsRegistered(const Move* m) const {
  return std::any_of(_Moves.begin(), _Moves.end(), [&](const auto& x) { return x.get() == m; });
}

// ---- life ----------------------------------------------------------------------

void InputManager::Awake() {
  // A second manager leaves before it sets _Active or makes slots, so its OnDestroy returns at
  // once and the first instance is untouched.
  if (TheInstance().Get() != nullptr) {
    Engine::Destroy(&gameObject());
    return;
  }
  TheInstance() = Engine::Ref<InputManager>(this);
  _Active = true;
  DynamicBehaviour::Awake();
  // A count from the editor: one slot at least, and no more than any screen reports.
  MaxTouchesToProcess = std::clamp(MaxTouchesToProcess, 1, kMostTouches);
  _TouchStates.clear();
  for (int i = 0; i < MaxTouchesToProcess; ++i) _TouchStates.push_back(std::make_shared<TouchState>(i));
  // Runs parallel to _TouchStates, index by index; RefreshTouches relies on the equal sizes.
  _UpdatedTouches.assign(static_cast<std::size_t>(MaxTouchesToProcess), false);
  Engine::AddFramePass(Engine::FramePass::BeforeSteps, &InputManager::EarlyStep);
}

void InputManager::OnDestroy() {
  if (!_Active) return;
  DynamicBehaviour::OnDestroy();
  if (TheInstance().Get() == this) TheInstance().Reset();
  _Active = false;
  _TouchStates.clear();  // every handle to them reads absent from now on
}

void InputManager::EarlyStep() {
  InputManager* m = Instance();
  if (m != nullptr && m->isActiveAndEnabled()) m->Step();
}

void InputManager::Step() {
  RefreshTouches();
  if (!_GestureDetectors.empty()) RunDetectors();
  if (!_Moves.empty()) UpdateMoves();
  IdleReset();
}

// ---- touches -------------------------------------------------------------------

TouchState* InputManager::GetTouchState(int slot) {
  if (slot < 0 || slot >= SlotCount()) return nullptr;
  return _TouchStates[static_cast<std::size_t>(slot)].get();
}

void InputManager::RefreshTouches() {
  if (SimulateTouchByMouse) {
    for (const auto& s : _TouchStates) s->UpdateFromMouse();
  }
  if (!AnyFingerTouch()) {
    // Counts down from 2, so the first two frames without a finger reset the slots and later ones
    // leave them to the mouse simulation.
    if (_ShouldCheckForLostTouches >= 1) {
      for (const auto& s : _TouchStates) s->Reset();
      --_ShouldCheckForLostTouches;
    }
    return;
  }
  std::fill(_UpdatedTouches.begin(), _UpdatedTouches.end(), false);
  _ShouldCheckForLostTouches = 2;
  for (const Engine::Touch& t : Engine::Input::touches()) {
    // The slots made at creation, not the field, which may have changed since.
    if (t.fromMouse || t.fingerId < 0 || static_cast<std::size_t>(t.fingerId) >= _TouchStates.size()) continue;
    TouchState& s = *_TouchStates[static_cast<std::size_t>(t.fingerId)];
    // A finger landing in the frame after one lifted in its slot is a new finger:
    // it does not inherit the used flag of the one before.
    if (t.phase == TouchPhase::Began && (s.Phase() == TouchPhase::Ended || s.Phase() == TouchPhase::Canceled)) s.Reset();
    s.Update(t);
    _UpdatedTouches[static_cast<std::size_t>(t.fingerId)] = true;
  }
  for (std::size_t i = 0; i < _TouchStates.size(); ++i) {
    // While some finger is down, a slot that got no update has none of its own, so its state and
    // used flag are cleared.
    if (!_UpdatedTouches[i]) _TouchStates[i]->Reset();
  }
}

// Appends in slot order without emptying out first. The pointers are not owned and last only as
// long as the slots do.
void InputManager::GetFreeTouches(TouchPhase phase, const std::optional<Engine::Rect>& boundaryFrame,
                                  std::span<const Engine::Rect> excludes, std::vector<TouchState*>& out) {
  for (const auto& record : _TouchStates) {
    TouchState& s = *record;
    if (s.IsLocked() || s.IsUsed() || s.Phase() != phase) continue;
    if (boundaryFrame && !Contains(*boundaryFrame, s.Position())) continue;
    if (std::any_of(excludes.begin(), excludes.end(), [&](const Engine::Rect& r) { return Contains(r, s.Position()); })) continue;
    out.push_back(&s);
  }
}

std::vector<TouchState*> InputManager::GetTouches(TouchPhase phase, const std::optional<Engine::Rect>& boundaryFrame) {
  std::vector<TouchState*> out;
  for (const auto& record : _TouchStates) {
    TouchState& s = *record;
    if (s.Phase() != phase) continue;
    if (boundaryFrame && !Contains(*boundaryFrame, s.Position())) continue;
    out.push_back(&s);
  }
  return out;
}

// ---- detectors -----------------------------------------------------------------

void InputManager::RunDetectors() {
  if (_NeedToSortGestures) {
    std::stable_sort(_GestureDetectors.begin(), _GestureDetectors.end(),
                     [](const auto& a, const auto& b) { return a->Priority > b->Priority; });
    _NeedToSortGestures = false;
  }
  // Walks a snapshot: a detector removed by a handler runs no more, one added
  // runs from the next frame.
  _RunList.assign(_GestureDetectors.begin(), _GestureDetectors.end());
  auto step = [this](GestureDetector& d) {
    const GestureDetectionResult result = d.Update(*this);
    d._LastReslut = result;
    if (result == GestureDetectionResult::Detected) {
      // UseTouches walks the tracked list, which Reset empties, so it must come first.
      if (d.UseTouchesOnDetected) d.UseTouches();
      d.Reset();
      // Back to None, so a detector that finishes in the first pass is not taken for a detecting
      // one and gets a turn in the second pass of the same frame.
      d._LastReslut = GestureDetectionResult::None;
    } else if (result == GestureDetectionResult::Failed) {
      d.Reset();
      d._LastReslut = GestureDetectionResult::None;
    }
  };
  // A detector that throws (its own fault or a handler's) is logged and given up as a
  // failed one, so it frees its fingers and the detectors after it still run.
  auto run = [&step](GestureDetector& d) {
    if (Guarded([&] { step(d); })) return;
    // An overridden Reset may throw too, so it is guarded as well. The result is set to None
    // either way, or a Detecting left from the last frame would keep this detector in the first
    // pass.
    Guarded([&] { d.Reset(); });
    d._LastReslut = GestureDetectionResult::None;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& d : _RunList) {
      if (!d->IsEnabled() || !IsRegistered(d.get())) continue;
      const bool detecting = d->_LastReslut == GestureDetectionResult::Detecting;
      // Pass 0 takes the detectors whose last result is Detecting, pass 1 the others, so a gesture
      // in progress gets the touches before a new one, whatever the priorities. One that still
      // answers Detecting in pass 0 is skipped in pass 1.
      if ((pass == 0) != detecting) continue;
      run(*d);
    }
  }
  _RunList.clear();
}

// ---- moves ---------------------------------------------------------------------

void InputManager::UpdateMoves() {
  if (_NeedToSortMoves) {
    // Longest first: a long combo is tried before its own tail and, unless it is a sub-move,
    // empties the buffer so that the tail does not perform too. The front move then gives the
    // capacity.
    std::stable_sort(_Moves.begin(), _Moves.end(),
                     [](const auto& a, const auto& b) { return a->Sequence.size() > b->Sequence.size(); });
    _NeedToSortMoves = false;
    _BufferCapacity = _Moves.empty() ? 0 : _Moves.front()->Sequence.size();
    // A shorter capacity keeps the newest entries.
    if (_ButtonsBuffer.size() > _BufferCapacity) {
      _ButtonsBuffer.erase(_ButtonsBuffer.begin(),
                           _ButtonsBuffer.begin() + static_cast<std::ptrdiff_t>(_ButtonsBuffer.size() - _BufferCapacity));
    }
  }
  const float now = Engine::Time::time();
  const float elapsed = now - _LastInputTime;
  if (elapsed > BufferTimeOut) _ButtonsBuffer.clear();
  // With the default 0.1 s, a press 0.05 s after the last entry joins it, while one after 0.3 s
  // starts a new entry.
  bool merge = !_ButtonsBuffer.empty() && elapsed < MergeInputTime;
  int bits = 0;
  for (const auto& b : _Buttons) {
    if (b->IsPressed()) {
      bits |= b->Value();
      // A direction pressed this frame forces a new entry even inside the merge window.
      if (b->IsDirection()) merge = false;
    }
  }
  // A frame without a press stops here, so a combo still in the buffer is not performed again.
  if (bits == 0 || _BufferCapacity == 0) return;
  if (merge) {
    // Merging leaves _LastInputTime alone, so the window is measured from the entry's first press
    // and a run of quick presses cannot stretch it.
    _ButtonsBuffer.back() |= bits;
  } else {
    if (_ButtonsBuffer.size() >= _BufferCapacity) _ButtonsBuffer.erase(_ButtonsBuffer.begin());
    _ButtonsBuffer.push_back(bits);
    _LastInputTime = now;
  }
  _MoveList.assign(_Moves.begin(), _Moves.end());
  for (const auto& m : _MoveList) {
    if (!IsRegistered(m.get())) continue;
    const std::size_t n = m->Sequence.size();
    if (n == 0 || _ButtonsBuffer.size() < n) continue;
    // The move is compared with the end of the buffer: for a buffer {4, 1, 2} and a move {1, 2}
    // the offset is 1.
    const std::size_t offset = _ButtonsBuffer.size() - n;
    bool match = true;
    for (std::size_t i = 0; i < n && match; ++i) match = _ButtonsBuffer[offset + i] == m->Sequence[i];
    if (!match) continue;
    // Cleared before the event is raised; the later moves of this walk then fail the size test.
    if (!m->IsSubMove) _ButtonsBuffer.clear();
    m->RaisePerform();
  }
  _MoveList.clear();
}

// ---- idle reset ----------------------------------------------------------------

void InputManager::IdleReset() {
  if (AnyFingerTouch()) {
    _GesturesReseted = false;
    return;
  }
  // One reset per untouched spell: the flag stays set until a finger shows up again.
  if (_GesturesReseted) return;
  if (!_ResetGestureTW.IsEnabled()) _ResetGestureTW.Begin(0.05f);
  if (!_ResetGestureTW.IsEnabledAndOver()) return;
  _ResetGestureTW.End();
  _GesturesReseted = true;
  _RunList.assign(_GestureDetectors.begin(), _GestureDetectors.end());
  for (const auto& d : _RunList) d->Reset();
  _RunList.clear();
}

}  // namespace Tarvo::Framework::IO

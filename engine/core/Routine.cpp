// The routine scheduler: one list of started routines in start order, walked once
// per phase (fixed step, frame, end of frame). A routine suspended during a walk
// waits for the next one; a frame wait resumes at the earliest in the next frame.
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine::detail {
namespace {

void AddToScheduler(RoutineState& s) {
  World& w = W();
  s.slot = static_cast<int>(w.routines.size());
  w.routines.push_back(&s);
}

void RemoveFromScheduler(RoutineState& s) {
  if (s.slot < 0) return;
  World& w = W();
  w.routines[static_cast<std::size_t>(s.slot)] = nullptr;
  s.slot = -1;
  w.routineHoles = true;
}

void CompactRoutines() {
  World& w = W();
  std::size_t j = 0;
  for (std::size_t i = 0; i < w.routines.size(); ++i) {
    RoutineState* s = w.routines[i];
    if (s == nullptr) continue;
    s->slot = static_cast<int>(j);
    w.routines[j++] = s;
  }
  w.routines.resize(j);
  w.routineHoles = false;
}

void DetachFromOwner(RoutineState& s) {
  if (s.owner == nullptr) return;
  auto& list = Lifecycle::Routines(*s.owner);
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &s; });
  if (it != list.end()) list.erase(it);
}

void StopWaiting(RoutineState& s) {
  if (s.awaited && s.awaited->waiter == &s) s.awaited->waiter = nullptr;
  s.awaited.reset();
  s.wait = WaitKind::None;
  s.predicate = nullptr;
  s.operation = nullptr;
}

// The handle is cleared before the frame goes: destructors of its locals may
// stop routines, this one included.
void DestroyFrame(RoutineState& s) {
  auto handle = std::exchange(s.handle, {});
  if (handle) handle.destroy();
}

void Resume(RoutineState& s);

void Finish(RoutineState& s) {
  s.done = true;
  RemoveFromScheduler(s);
  DestroyFrame(s);
  RoutineState* waiter = s.waiter;
  s.waiter = nullptr;
  DetachFromOwner(s);
  // A routine waiting for this one goes on at once, as a call would return.
  if (waiter != nullptr && waiter->wait == WaitKind::Routine && !waiter->running && !waiter->done) Resume(*waiter);
}

void Resume(RoutineState& s) {
  const std::shared_ptr<RoutineState> keep = s.self.lock();
  if (s.done || !s.handle) return;
  StopWaiting(s);
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.handle.done()) {
    Finish(s);
    return;
  }
  if (s.stopRequested) KillRoutine(s);
}

bool Ready(RoutineState& s, WaitKind phase, std::uint64_t tick, int frame) {
  switch (phase) {
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep:
      return s.wait == phase && s.waitTick < tick;
    default:
      break;
  }
  if (s.waitFrame >= frame) return false;
  switch (s.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return ScaledNow() >= s.until;
    case WaitKind::Realtime: return RealNow() >= s.until;
    case WaitKind::Until: return (*s.predicate)();
    case WaitKind::While: return !(*s.predicate)();
    case WaitKind::Routine: return !s.awaited || s.awaited->done;
    case WaitKind::Async: return s.operationDone(s.operation);
    default: return false;
  }
}

}  // namespace

void Suspend(RoutineState& state, WaitKind kind) {
  state.wait = kind;
  state.waitFrame = Time::frameCount();
  state.waitTick = W().tick;
}

double ScaledNow() { return Time::time(); }

double RealNow() { return Time::realtimeSinceStartup(); }

void LogRoutineException() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a routine: ") + e.what());
  } catch (...) {
    Log::Error("Exception in a routine");
  }
}

std::shared_ptr<RoutineState> StartRoutineOn(Component& owner, Routine routine) {
  if (!routine.Valid()) return nullptr;
  if (Lifecycle::IsGone(owner)) {
    Log::Warning("A routine couldn't be started because its component is destroyed");
    return nullptr;
  }
  if (!owner.gameObject().ActiveInHierarchy()) {
    Log::Warning("A routine couldn't be started because '" + owner.name() + "' is inactive");
    return nullptr;
  }
  auto state = std::make_shared<RoutineState>();
  state->self = state;
  state->owner = &owner;
  Routine::Handle handle = routine.Release();
  handle.promise().state = state.get();
  state->handle = handle;
  Lifecycle::Routines(owner).push_back(state);
  AddToScheduler(*state);
  // Its first stretch runs like a hook: an owner it destroys stays in memory until the call ends.
  DispatchScope scope;
  Resume(*state);
  return state;
}

std::shared_ptr<RoutineState> StartChild(RoutineState& parent, Routine routine) {
  if (parent.owner == nullptr) return nullptr;
  return StartRoutineOn(*parent.owner, std::move(routine));
}

void KillRoutine(RoutineState& s) {
  if (s.done) return;
  if (s.running) {
    s.stopRequested = true;
    return;
  }
  const std::shared_ptr<RoutineState> keep = s.self.lock();
  s.done = true;
  StopWaiting(s);
  RemoveFromScheduler(s);
  DetachFromOwner(s);
  DestroyFrame(s);
}

void ResumeRoutines(WaitKind phase) {
  World& w = W();
  if (w.routines.empty()) return;
  if (w.routineHoles && w.routineWalking == 0) CompactRoutines();
  ++w.routineWalking;
  const std::uint64_t tick = ++w.tick;
  const int frame = Time::frameCount();
  const std::size_t count = w.routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState* s = w.routines[i];
    if (s == nullptr || s->running || s->done) continue;
    bool ready = false;
    try {
      ready = Ready(*s, phase, tick, frame);
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in a routine's wait condition: ") + e.what());
      KillRoutine(*s);
      continue;
    } catch (...) {
      Log::Error("Exception in a routine's wait condition");
      KillRoutine(*s);
      continue;
    }
    if (ready) Resume(*s);
  }
  --w.routineWalking;
}

void ClearRoutines() {
  World& w = W();
  for (RoutineState* s : w.routines) {
    if (s == nullptr) continue;
    s->done = true;
    s->slot = -1;
    DestroyFrame(*s);
  }
  w.routines.clear();
  w.routineHoles = false;
  w.routineWalking = 0;
}

}  // namespace Engine::detail

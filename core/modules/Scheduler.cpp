#include "core/modules/Scheduler.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Modules {

Engine::Ref<Scheduler> Scheduler::_Instance;

void Scheduler::Awake() {
  if (_Instance) {
    Engine::Log::Warning("found more than one Scheduler in scene");
    return;
  }
  _Instance = this;
}

void Scheduler::OnDestroy() {
  if (_Instance.Get() == this) _Instance.Reset();
}

void Scheduler::Request(float delay, std::function<void()> work) {
  Scheduler* scheduler = _Instance.Get();
  if (scheduler == nullptr) return;
  scheduler->StartRoutine(DoAction(delay, std::move(work)));
}

// The body is a lambda: clang cannot lay out the function sanitizer's prologue
// for the split parts of a static coroutine in a build with coverage.
Engine::Routine Scheduler::DoAction(float delay, std::function<void()> action) {
  return [](float seconds, std::function<void()> work) -> Engine::Routine {
    co_await Engine::WaitForSeconds(seconds);
    if (work) work();
  }(delay, std::move(action));
}

void Scheduler::Action(float delay, std::function<void()> action) { Request(delay, std::move(action)); }

void Scheduler::Enable(Engine::Component* behaviour, float delay, bool enable) {
  if (enable) {
    Enable(behaviour, delay);
  } else {
    Disable(behaviour, delay);
  }
}

// The targets are held weakly: one destroyed before its time is skipped.
void Scheduler::Enable(Engine::Component* behaviour, float delay) {
  Request(delay, [target = Engine::Ref<Engine::Component>(behaviour)] {
    if (Engine::Component* c = target.Get()) c->SetEnabled(true);
  });
}

void Scheduler::Disable(Engine::Component* behaviour, float delay) {
  Request(delay, [target = Engine::Ref<Engine::Component>(behaviour)] {
    if (Engine::Component* c = target.Get()) c->SetEnabled(false);
  });
}

void Scheduler::Activate(Engine::SceneObject* obj, float delay, bool active) {
  Request(delay, [target = Engine::Ref<Engine::SceneObject>(obj), active] {
    if (Engine::SceneObject* o = target.Get()) o->SetActive(active);
  });
}

void Scheduler::Activate(Engine::SceneObject* obj, float delay) { Activate(obj, delay, true); }

void Scheduler::Deactivate(Engine::SceneObject* obj, float delay) { Activate(obj, delay, false); }

}  // namespace Tarvo::Framework::Modules

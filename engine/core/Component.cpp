#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() = default;

Component::~Component() {
  // Normally done when it was destroyed; a safety net for teardown paths.
  detail::Lifecycle::UnregisterAll(*this);
  auto routines = std::move(routines_);
  for (auto& state : routines) {
    state->owner = nullptr;
    detail::KillRoutine(*state);
  }
}

SceneObject& Component::gameObject() const {
  assert(owner_ != nullptr && "Component: not attached to a scene object yet (used in its constructor?)");
  return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }

const std::string& Component::name() const { return gameObject().Name(); }

void Component::SetEnabled(bool enabled) { detail::Lifecycle::SetEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ != nullptr && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineHandle(detail::StartRoutineOn(*this, std::move(routine))); }

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle.state() && handle.state()->owner == this) detail::KillRoutine(*handle.state());
}

void Component::StopAllRoutines() { detail::Lifecycle::StopRoutines(*this); }

}  // namespace Engine

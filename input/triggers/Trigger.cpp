/*
 * Passes the physics engine's trigger notices on to the subclass handlers after checking state,
 * count and tags. Handlers run inside Guarded, and the bool from OnEnter decides whether
 * TriggerCount falls.
 */
#include "input/triggers/Trigger.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Tarvo::Framework::Triggers {

namespace {
// The physics step does not guard its listeners; a handler's error must not end the frame.
template <class F>
void Guarded(const Trigger& trigger, F&& run) {
  try {
    run();
  } catch (const std::exception& e) {
    Engine::Log::Error("Exception in a trigger of '" + trigger.gameObject().Name() + "': " + e.what());
  }
}
}  // namespace

void Trigger::Awake() {
  StaticBehaviour::Awake();
  // A count of 0 or -3 becomes 1, so a later 0 means used up.
  if (TriggerCount < 1) TriggerCount = 1;
}

bool Trigger::Matches(const Engine::Collider& other) const {
  if (Tags.empty()) return true;
  for (const std::string& tag : Tags) {
    if (other.gameObject().CompareTag(tag)) return true;
  }
  return false;
}

void Trigger::OnTriggerEnter(Engine::Collider& other) {
  if (!isActiveAndEnabled() || TriggerCount <= 0) return;
  // The handler's result is dropped here: without tags an entry does not lower the count.
  if (Tags.empty()) {
    Guarded(*this, [&] { OnEnter(other); });
    return;
  }
  if (!Matches(other)) return;
  Guarded(*this, [&] {
    // If OnEnter throws, the decrement is skipped and the entry is not counted.
    if (OnEnter(other) && !Unlimite) --TriggerCount;
  });
}

void Trigger::OnTriggerExit(Engine::Collider& other) {
  if (!isActiveAndEnabled() || TriggerCount <= 0 || !Matches(other)) return;
  Guarded(*this, [&] { OnExit(other); });
}

void Trigger::OnTriggerStay(Engine::Collider& other) {
  // TriggerCount is not tested, so DamageTrigger keeps its entries alive after its last counted
  // entry.
  if (!isActiveAndEnabled() || !Matches(other)) return;
  Guarded(*this, [&] { OnStay(other); });
}

}  // namespace Tarvo::Framework::Triggers

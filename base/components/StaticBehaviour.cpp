/*
 * Fetches sibling components before hooking events, so that HookEvents overrides can use them, and
 * lets the destroyed flag keep a repeated OnDestroy from unhooking twice.
 */
#include "base/components/StaticBehaviour.h"

#include <utility>

#include "base/components/EventManager.h"
#include "base/managers/CacheManager.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework {

void StaticBehaviour::Awake() {
  _IsDestroyed = false;
  GetReferences();
  HookEvents();
}

void StaticBehaviour::OnEnable() { _IsDestroyed = false; }

void StaticBehaviour::SetEvents(EventManager* events) { _Events = events; }

void StaticBehaviour::GetReferences() {
  _Rigidbody = gameObject().GetComponent<Engine::Rigidbody>();
  _Events = gameObject().GetComponent<EventManager>();
}

void StaticBehaviour::OnDestroy() {
  if (_IsDestroyed) return;
  // The flag is set after unhooking, so an UnhookEvents override still sees IsDestroyed() as
  // false.
  UnhookEvents();
  _IsDestroyed = true;
}

void StaticBehaviour::DestroySelf() {
  if (_IsDestroyed) return;
  Managers::CacheManager::DestroyCache(&gameObject());
}

}  // namespace Tarvo::Framework

/*
 * Caches an object's rigidbody and EventManager on Awake, where clearing _IsDestroyed comes before
 * HookEvents, and unhooks once on destruction, since the flag turns repeated OnDestroy calls into
 * no-ops.
 */
#include "base/StaticBehaviour.h"

#include <utility>

#include "base/CacheManager.h"
#include "base/EventManager.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework {

namespace {
StaticBehaviour::RigidbodyLookup& Lookup() {
  static StaticBehaviour::RigidbodyLookup lookup;
  return lookup;
}
}  // namespace

void StaticBehaviour::SetRigidbodyLookup(RigidbodyLookup lookup) { Lookup() = std::move(lookup); }

void StaticBehaviour::Awake() {
  _IsDestroyed = false;
  GetReferences();
  HookEvents();
}

void StaticBehaviour::OnEnable() { _IsDestroyed = false; }

void StaticBehaviour::GetReferences() {
  // With no lookup installed the rigidbody is null. The result is stored, so a lookup set later
  // takes effect at the next GetReferences.
  _Rigidbody = Lookup() ? Lookup()(gameObject()) : nullptr;
  _Events = gameObject().GetComponent<EventManager>();
}

void StaticBehaviour::OnDestroy() {
  if (_IsDestroyed) return;
  UnhookEvents();
  _IsDestroyed = true;
}

void StaticBehaviour::DestroySelf() {
  if (_IsDestroyed) return;
  Managers::CacheManager::DestroyCache(&gameObject());
}

}  // namespace Tarvo::Framework

/*
 * Answers who an actor is in a fight: where to aim at it, whom to credit for a hit, and whether it
 * is alive, a body or waiting in its pool. Hits are traced from the hitting object to an actor,
 * directly or through the inventory that holds the item. The alive and body queries combine Health
 * with the pool marker cached by GetReferences.
 */
#include "gamekit/game/Actor.h"

#include "base/components/Health.h"
#include "base/managers/CacheManager.h"
#include "engine/core/SceneObject.h"
#include "gamekit/managers/Inventory.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Game {

using Framework::HitBone;

Engine::Vector3 Actor::ActorTarget::Position() const {
  if (const Engine::Transform* t = Target.Get()) return t->position();
  if (_Actor != nullptr) return _Actor->transform().position();
  return {};
}

void Actor::Awake() {
  Controller::Awake();
  // Gives each target the owner that Position() falls back on. A target added later needs its own
  // SetActor call.
  for (ActorTarget& t : Targets) t.SetActor(this);
}

void Actor::ResetIdGenerator() { _IdGenerator = 101; }

std::uint16_t Actor::GetNewId() { return ++_IdGenerator; }

const Actor::ActorTarget* Actor::GetTarget(HitBone bone) const {
  for (const ActorTarget& t : Targets) {
    if (t.Bone == bone) return &t;
  }
  return nullptr;
}

const Actor::ActorTarget* Actor::GetTargetOrAny(HitBone bone) const {
  if (Targets.empty()) return nullptr;
  if (const ActorTarget* t = GetTarget(bone)) return t;
  if (const ActorTarget* t = GetTarget(HitBone::AnyBone)) return t;
  return &Targets.front();
}

void Actor::TargetOn(Actor* hunter, bool isTarged) {
  if (!Targeted.Empty()) Targeted.Raise(hunter, isTarged);
}

Actor* Actor::FindHitter(const Framework::HitEventArgs* hit) {
  if (hit == nullptr) return nullptr;
  Actor* found = nullptr;
  if (const Engine::SceneObject* hitter = hit->Hitter().Get()) {
    found = hitter->GetComponentInParent<Actor>();
    if (found == nullptr) found = FindHitter(hitter->GetComponent<Framework::Managers::InventoryItem>());
  }
  // Reached when the hitter is gone, and also when it exists but leads to no actor.
  if (found == nullptr) {
    if (const Framework::Weapon* shooter = hit->Shooter().Get()) {
      found = FindHitter(shooter->gameObject().GetComponent<Framework::Managers::InventoryItem>());
    }
  }
  return found;
}

Actor* Actor::FindHitter(const Framework::Managers::InventoryItem* item) {
  // Accepts null, so callers can pass the result of GetComponent unchecked.
  if (item == nullptr || item->Group() == nullptr) return nullptr;
  const Framework::Managers::Inventory* inventory = item->Group()->Inventory();
  if (inventory == nullptr) return nullptr;
  return inventory->gameObject().GetComponentInParent<Actor>();
}

void Actor::GetReferences() {
  Controller::GetReferences();
  _Cache = gameObject().GetComponent<Framework::Managers::CacheBehavior>();
}

void Actor::OnComponentDestroyed(const Engine::Component& component) {
  Controller::OnComponentDestroyed(component);
  // _Cache is a plain pointer and would dangle after its component goes; from here on IsPooled
  // answers false.
  if (&component == _Cache) _Cache = nullptr;
}

bool Actor::IsPooled() const { return _Cache != nullptr && _Cache->IsCached; }

bool Actor::IsAlive() const {
  const Framework::Health* health = Health();
  return (health == nullptr || !health->IsDead()) && !IsPooled();
}

// Not the opposite of IsAlive: a pooled actor is neither, and an actor without Health cannot be a
// body.
bool Actor::IsBody() const {
  const Framework::Health* health = Health();
  return health != nullptr && health->IsDead() && !IsPooled();
}

}  // namespace Tarvo::Game

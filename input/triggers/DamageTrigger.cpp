/*
 * Keeps a list of the colliders inside and raises timed hits on their event hubs. Entries come
 * from OnEnter or, when no entry exists yet, from OnStay; both go through AddEntry, which hits at
 * once, and FixedUpdate repeats the hits. Two timers steer an entry: DamageTW spaces its hits and
 * IgnoreTW, renewed by stays, lets it expire. Since a hit's handler can change the list, _Version
 * tells the walk of a change and the Walk marks keep it from visiting an entry twice.
 */
#include "input/triggers/DamageTrigger.h"

#include <algorithm>
#include <cmath>

#include "base/components/EventManager.h"
#include "base/components/GamePause.h"
#include "base/components/Health.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Tarvo::Framework::Triggers {

bool DamageTrigger::ColliderInfo::IsDestroyed() const {
  // A blank record never had a hub and so does not count as destroyed.
  if (!HadEvents) return false;
  const EventManager* events = Events.Get();
  return events == nullptr || events->IsDestroyed();
}

void DamageTrigger::Awake() {
  Trigger::Awake();
  _Colliders.clear();
  _Colliders.reserve(5);
  _ThisCollider = GetComponent<Engine::Collider>();
}

int DamageTrigger::IndexOf(const Engine::Collider& collider) const {
  for (std::size_t i = 0; i < _Colliders.size(); ++i) {
    // Compared by identity; an entry whose collider is gone yields null and matches nothing.
    if (_Colliders[i].Collider.Get() == &collider) return static_cast<int>(i);
  }
  return -1;
}

int DamageTrigger::AddEntry(Engine::Collider& other) {
  EventManager* events = other.gameObject().GetComponent<EventManager>();
  if (events == nullptr) return -1;
  ColliderInfo entry;
  entry.Events = events;
  entry.HadEvents = true;
  entry.Collider = &other;
  // Kept until the first stay can arrive: a pair sends no stay in the step it
  // began, and the next fixed step would otherwise drop and hit it again.
  entry.IgnoreTW.Begin(2.0f * Interval, false);
  // Stored before the hit, so a handler that disables the trigger or causes an exit finds the
  // entry and can remove it.
  _Colliders.push_back(std::move(entry));
  ++_Version;
  const int index = static_cast<int>(_Colliders.size()) - 1;
  ApplyDamage(_Colliders[static_cast<std::size_t>(index)]);
  // Looked up again because the hit's handler may have removed or shifted the entry; -1 then tells
  // OnStay to stop.
  return IndexOf(other);
}

void DamageTrigger::RemoveAt(std::size_t index) {
  _Colliders.erase(_Colliders.begin() + static_cast<std::ptrdiff_t>(index));
  ++_Version;
}

bool DamageTrigger::OnEnter(Engine::Collider& other) {
  if (Contains(other)) return true;
  AddEntry(other);
  // True even when the collider has no hub, so such an entry can still use up a count.
  return true;
}

void DamageTrigger::OnStay(Engine::Collider& other) {
  int index = IndexOf(other);
  // Stays arrive after TriggerCount has reached 0 while entries do not, so a latecomer gets its
  // entry and first hit here.
  if (index < 0) index = AddEntry(other);
  if (index < 0) return;
  _Colliders[static_cast<std::size_t>(index)].IgnoreTW.Begin(2.0f * Interval, false);
}

void DamageTrigger::OnExit(Engine::Collider& other) {
  const int index = IndexOf(other);
  if (index >= 0) RemoveAt(static_cast<std::size_t>(index));
}

void DamageTrigger::OnDisable() {
  Trigger::OnDisable();
  _Colliders.clear();
  // A handler may disable the trigger in the middle of a walk; the new version sends FixedUpdate
  // back to 0, where the empty list ends it.
  ++_Version;
}

void DamageTrigger::FixedUpdate() {
  if (GamePause::Paused) return;
  // The first walk is number 1, so a new entry's Walk of 0 means not yet visited.
  const std::uint32_t walk = ++_Walks;
  std::size_t i = 0;
  while (i < _Colliders.size()) {
    ColliderInfo& entry = _Colliders[i];
    if (entry.Walk == walk) {
      ++i;
      continue;
    }
    entry.Walk = walk;
    if (entry.IsDestroyed() || !entry.Collider || entry.IgnoreTW.IsOver()) {
      // The next entry slides into this index, so i stays where it is.
      RemoveAt(i);
      continue;
    }
    const std::uint32_t version = _Version;
    ApplyDamage(entry);
    // The hit's handler changed the list: start again, skipping visited entries.
    i = version == _Version ? i + 1 : 0;
  }
}

float DamageTrigger::DamageAt(float distance) const {
  if (!DecreaseByDistance) return Damage;
  // Range 0 is the formula's limit: everything at the position, nothing beyond.
  if (!(Range > 0.0f)) return distance <= 0.0f ? Damage : 0.0f;
  // With Damage 100 and Range 3, distance 1.5 gives 100 * (1 - 0.5) = 50; a distance of 5 is cut
  // to 3 and gives 0.
  return Damage * (1.0f - std::min(Range, distance) / Range);
}

void DamageTrigger::ApplyDamage(ColliderInfo& entry) {
  if (Health* owner = Owner.Get(); owner != nullptr && owner->IsDead()) return;
  // A timer not yet begun does not stop the hit, which is how a new entry is hit at once.
  if (entry.DamageTW.IsEnabledButNotOver()) return;
  EventManager* events = entry.Events.Get();
  Engine::Collider* collider = entry.Collider.Get();
  if (events == nullptr || collider == nullptr) return;
  const Engine::Vector3 position = transform().position();
  Engine::Vector3 v = position - collider->ClosestPointOnBounds(position);
  const float d = v.magnitude();
  // When the bounds hold the trigger's position d is 0; the zero vector avoids the division.
  v = d > 0.00001f ? v / d : Engine::Vector3();
  HitEventArgs hit(Engine::Ref<Engine::SceneObject>(&gameObject()), Engine::Ref<Weapon>(), HitType, HitSource,
                   Engine::Ref<Engine::Component>(_ThisCollider.Get()));
  hit.SetDamage(DamageAt(d));
  hit.SetUserData(_UserData);
  hit.SetTag(gameObject().Tag());
  hit.SetPoint(position);
  hit.SetAffectedCollider(Engine::Ref<Engine::Component>(collider));
  hit.SetNormal(v);
  // The timer starts before the hit is raised: its handler may remove the entry.
  entry.DamageTW.Begin(Interval, false);
  events->RaiseHit(this, hit);
}

}  // namespace Tarvo::Framework::Triggers

/*
 * Puts a line-of-sight test in front of the base trigger's damage, sharing the entry's DamageTW
 * timer between the two.
 */
#include "gamekit/weapons/WeaponDamageTrigger.h"

#include "base/components/Health.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tarvo::Framework::Weapons {

void WeaponDamageTrigger::ApplyDamage(ColliderInfo& entry) {
  if (!UseRaycast) {
    DamageTrigger::ApplyDamage(entry);
    return;
  }
  if (const Health* owner = Owner.Get(); owner != nullptr && owner->IsDead()) return;
  // Checked before the linecast, so a victim still waiting costs no physics query.
  if (entry.DamageTW.IsEnabledButNotOver()) return;
  const Engine::Transform* from = SpawnPoint.Get();
  const Engine::Collider* victim = entry.Collider.Get();
  // Without a spawn point or a victim collider there is no line to test, and the base class
  // decides alone.
  if (from != nullptr && victim != nullptr) {
    const Engine::Vector3 start = from->position();
    Engine::RaycastHit hit;
    if (Engine::Physics::Linecast(start, victim->ClosestPointOnBounds(start), hit, Mask,
                                  Engine::QueryTriggerInteraction::Ignore) &&
        hit.collider.Get() != victim) {
      // Without this timer a blocked victim would be tested again on the very next call.
      entry.DamageTW.Begin(Interval, false);
      return;
    }
  }
  DamageTrigger::ApplyDamage(entry);
}

}  // namespace Tarvo::Framework::Weapons

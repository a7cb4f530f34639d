// WeaponDamageTrigger: the damage volume of a flame projectile. The weapon
// configures and enables it when the flame starts and disables it when it stops.
// With UseRaycast a victim is burnt only when the line from SpawnPoint to the
// nearest point of its bounds is clear against Mask (the victim's own collider
// does not block); a blocked victim is tried again after Interval.
#pragma once

#include "engine/core/Ref.h"
#include "input/triggers/DamageTrigger.h"

namespace Engine {
class Transform;
}

namespace Tarvo::Framework::Weapons {

class WeaponDamageTrigger : public Triggers::DamageTrigger {
 public:
  bool UseRaycast = true;
  int Mask = 0x0FFFFFFF;
  Engine::Ref<Engine::Transform> SpawnPoint;

 protected:
  void ApplyDamage(ColliderInfo& entry) override;
};

}  // namespace Tarvo::Framework::Weapons

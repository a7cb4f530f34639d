/*
 * Spawns the effect whose place in the list matches the weapon's selected projectile, at the given
 * transform's position and rotation.
 */
#include "gamekit/weapons/WeaponEffectSupport.h"

#include <cstddef>

#include "base/managers/CacheManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {

void SpawnParticle(const std::vector<Engine::Ref<Engine::SceneObject>>& particles, const Weapon* weapon,
                   const Engine::Transform& at) {
  if (weapon == nullptr) return;
  const int index = weapon->SelectedProjectileIndex();
  // The list may be shorter than the weapon's projectiles or have empty entries; those show no
  // effect. The negative test comes first because the cast would turn -1 into a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= particles.size() || !particles[static_cast<std::size_t>(index)]) return;
  Managers::CacheManager::Spawn(particles[static_cast<std::size_t>(index)], at.position(), at.rotation(), true);
}

}  // namespace Tarvo::Framework::Weapons

// What the weapon's presentation components share: the warning for a missing
// weapon, and the spawn of the selected projectile's particle template.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Weapons {

class Weapon;

inline constexpr const char* kNoWeapon = "unasigned weapon parameter";

// The selected projectile's template, spawned active at the pose of `at`.
void SpawnParticle(const std::vector<Engine::Ref<Engine::SceneObject>>& particles, const Weapon* weapon,
                   const Engine::Transform& at);

}  // namespace Tarvo::Framework::Weapons

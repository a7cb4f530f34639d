// MuzzleStart: a presentation component of a Weapon: an object woken once per
// trigger pull for LifeTime, unscaled, spawning the selected projectile's
// particle template. It does not change the weapon's state.
// The weapon is a weak reference set by the scene; its events are followed from
// creation to destruction. Without a weapon it logs a warning and stays idle.
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Weapons {
class Weapon;
class WeaponShootEventArgs;
}  // namespace Tarvo::Framework::Weapons

namespace Tarvo::Framework::Weapons {

class MuzzleStart : public DynamicBehaviour {
 public:
  Engine::Ref<Weapons::Weapon> Weapon;
  std::vector<Engine::Ref<Engine::SceneObject>> Particle;
  float LifeTime = 1.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void HookEvents() override;
  void UnhookEvents() override;

 private:
  void OnFireStarted(Weapons::Weapon&);
  Engine::Ref<Weapons::Weapon> _Hooked;
  TimeWatch _LifeTimeTW;
};

}  // namespace Tarvo::Framework::Weapons

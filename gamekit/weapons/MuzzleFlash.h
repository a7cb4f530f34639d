// MuzzleFlash: a presentation component of a Weapon: an object that shows for
// LifeTime after each shot (or, with Continues, while the trigger is held),
// randomly scaled, and spawns the selected projectile's particle template. It does
// not change the weapon's state.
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

class MuzzleFlash : public DynamicBehaviour {
 public:
  Engine::Ref<Weapons::Weapon> Weapon;
  // Templates by projectile index; an empty entry spawns nothing.
  std::vector<Engine::Ref<Engine::SceneObject>> Particle;
  float LifeTime = 0.2f;
  float MinScale = 0.9f;
  float MaxScale = 1.1f;
  bool Continues = false;
  bool IgnoreTimeScale = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void HookEvents() override;
  void UnhookEvents() override;

 private:
  void OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&);
  Engine::Ref<Weapons::Weapon> _Hooked;
  TimeWatch _LifeTimeTW;
};

}  // namespace Tarvo::Framework::Weapons

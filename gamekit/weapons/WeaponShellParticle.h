// WeaponShellParticle: a presentation component of a Weapon: emits one shell from
// its particle system per shot. It does not change the weapon's state.
// The weapon is a weak reference set by the scene; its events are followed from
// creation to destruction. Without a weapon it logs a warning and stays idle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Tarvo::Framework::Weapons {
class Weapon;
class WeaponShootEventArgs;
}  // namespace Tarvo::Framework::Weapons

namespace Tarvo::Framework::Weapons {

class WeaponShellParticle : public Engine::Component {
 public:
  Engine::Ref<Weapons::Weapon> Weapon;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&);
  Engine::Ref<Weapons::Weapon> _Hooked;
  Engine::Ref<Engine::ParticleSystem> _Particle;
};

}  // namespace Tarvo::Framework::Weapons

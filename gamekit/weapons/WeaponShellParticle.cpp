#include "gamekit/weapons/WeaponShellParticle.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponEffectSupport.h"

namespace Tarvo::Framework::Weapons {

void WeaponShellParticle::Awake() {
  _Particle = gameObject().GetComponent<Engine::ParticleSystem>();
  _Hooked = Weapon.Get();
  if (_Hooked == nullptr) {
    Engine::Log::Warning(kNoWeapon);
    return;
  }
  _Hooked->Shoot.Add(this, &WeaponShellParticle::OnShoot);
}

void WeaponShellParticle::OnDestroy() {
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == _Hooked) w->Shoot.Remove(this, &WeaponShellParticle::OnShoot);
}

void WeaponShellParticle::OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&) {
  if (_Particle != nullptr) _Particle->Emit(1);
}

}  // namespace Tarvo::Framework::Weapons

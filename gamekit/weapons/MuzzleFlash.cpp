/*
 * Uses the object's own active state as the flash: Awake hides it, a shot activates it, OnEnable
 * starts the timer and particle, and Update hides it again. The Shoot subscription has to outlast
 * these deactivations, so it belongs to the hooks and not to OnEnable.
 */
#include "gamekit/weapons/MuzzleFlash.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponEffectSupport.h"

namespace Tarvo::Framework::Weapons {

void MuzzleFlash::Awake() {
  DynamicBehaviour::Awake();
  gameObject().SetActive(false);
}

void MuzzleFlash::HookEvents() {
  DynamicBehaviour::HookEvents();
  // Remembered so that UnhookEvents removes the handler only from the weapon it was added to.
  _Hooked = Weapon.Get();
  if (_Hooked == nullptr) {
    Engine::Log::Warning(kNoWeapon);
    return;
  }
  _Hooked->Shoot.Add(this, &MuzzleFlash::OnShoot);
}

void MuzzleFlash::UnhookEvents() {
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == _Hooked) w->Shoot.Remove(this, &MuzzleFlash::OnShoot);
  DynamicBehaviour::UnhookEvents();
}

void MuzzleFlash::OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&) { gameObject().SetActive(true); }

void MuzzleFlash::OnEnable() {
  DynamicBehaviour::OnEnable();
  if (!Continues) {
    _LifeTimeTW.Begin(LifeTime, IgnoreTimeScale);
    // One random factor for all three axes keeps the flash's proportions.
    const float s = Engine::Random::Range(MinScale, MaxScale);
    transform().SetLocalScale({s, s, s});
  }
  SpawnParticle(Particle, Weapon.Get(), transform());
}

void MuzzleFlash::Update() {
  DynamicBehaviour::Update();
  // A continuous flash has no timer; it goes out at the first update that finds the weapon no
  // longer firing.
  if (Continues) {
    const Weapons::Weapon* w = Weapon.Get();
    if (w != nullptr && !w->IsFiring()) gameObject().SetActive(false);
    return;
  }
  if (_LifeTimeTW.IsOver()) gameObject().SetActive(false);
}

}  // namespace Tarvo::Framework::Weapons

/*
 * Turns weapon events into effects: timed flashes with a spawned particle, a camera shake and
 * ejected shells. The two muzzle components work through their object's active state: Awake
 * switches it off, the event handler switches it on, OnEnable starts the life timer and spawns the
 * particle, and Update switches it off again. The shake and shell components have no per-frame
 * step and do their work directly in the shot handler. Every subscription to a weapon has a
 * matching removal.
 */
#include "gamekit/weapons/WeaponEffects.h"

#include "base/managers/CacheManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "gamekit/weapons/Weapon.h"
#include "input/shake/CameraShake.h"

namespace Tarvo::Framework::Weapons {

namespace {

constexpr const char* kNoWeapon = "unasigned weapon parameter";

// The selected projectile's template, spawned active at the pose of `at`.
void SpawnParticle(const std::vector<Engine::Ref<Engine::SceneObject>>& particles, const Weapon* weapon,
                   const Engine::Transform& at) {
  if (weapon == nullptr) return;
  const int index = weapon->SelectedProjectileIndex();
  // The sign is tested before the cast, since a negative index would become a huge unsigned one.
  // With two entries, index -1 or 2 spawns nothing, and neither does an empty entry.
  if (index < 0 || static_cast<std::size_t>(index) >= particles.size() || !particles[static_cast<std::size_t>(index)]) return;
  Managers::CacheManager::Spawn(particles[static_cast<std::size_t>(index)], at.position(), at.rotation(), true);
}

}  // namespace

// --- MuzzleFlash -----------------------------------------------------------------------------

void MuzzleFlash::Awake() {
  DynamicBehaviour::Awake();
  // The subscription has to outlast this, since OnShoot is what makes the object active again.
  gameObject().SetActive(false);
}

void MuzzleFlash::HookEvents() {
  DynamicBehaviour::HookEvents();
  // Remembers which weapon was subscribed to, so that UnhookEvents can compare it with the public
  // field, which may have changed since.
  _Hooked = Weapon.Get();
  if (_Hooked == nullptr) {
    Engine::Log::Warning(kNoWeapon);
    return;
  }
  _Hooked->Shoot.Add(this, &MuzzleFlash::OnShoot);
}

void MuzzleFlash::UnhookEvents() {
  // The weak reference is read again because the weapon may be gone by now; Remove runs only on
  // the weapon that HookEvents subscribed to.
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == _Hooked) w->Shoot.Remove(this, &MuzzleFlash::OnShoot);
  DynamicBehaviour::UnhookEvents();
}

void MuzzleFlash::OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&) { gameObject().SetActive(true); }

void MuzzleFlash::OnEnable() {
  DynamicBehaviour::OnEnable();
  if (!Continues) {
    _LifeTimeTW.Begin(LifeTime, IgnoreTimeScale);
    // One factor for all three axes keeps the flash's proportions.
    const float s = Engine::Random::Range(MinScale, MaxScale);
    transform().SetLocalScale({s, s, s});
  }
  // Runs in both modes. The particle takes position and rotation from this transform, but not the
  // random scale.
  SpawnParticle(Particle, Weapon.Get(), transform());
}

void MuzzleFlash::Update() {
  DynamicBehaviour::Update();
  if (Continues) {
    const Weapons::Weapon* w = Weapon.Get();
    // No timer was begun in this mode, so the weapon's firing state alone ends the flash.
    if (w != nullptr && !w->IsFiring()) gameObject().SetActive(false);
    return;
  }
  if (_LifeTimeTW.IsOver()) gameObject().SetActive(false);
}

// --- MuzzleStart -----------------------------------------------------------------------------

void MuzzleStart::Awake() {
  DynamicBehaviour::Awake();
  gameObject().SetActive(false);
}

void MuzzleStart::HookEvents() {
  DynamicBehaviour::HookEvents();
  _Hooked = Weapon.Get();
  if (_Hooked == nullptr) {
    Engine::Log::Warning(kNoWeapon);
    return;
  }
  _Hooked->FireStarted.Add(this, &MuzzleStart::OnFireStarted);
}

void MuzzleStart::UnhookEvents() {
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == _Hooked) {
    w->FireStarted.Remove(this, &MuzzleStart::OnFireStarted);
  }
  DynamicBehaviour::UnhookEvents();
}

void MuzzleStart::OnFireStarted(Weapons::Weapon&) { gameObject().SetActive(true); }

void MuzzleStart::OnEnable() {
  DynamicBehaviour::OnEnable();
  const Weapons::Weapon* w = Weapon.Get();
  // The time scale choice is the weapon's here, not a field of this component; without a weapon
  // the flag is false.
  _LifeTimeTW.Begin(LifeTime, w != nullptr && w->IgnoreTimeScale);
  SpawnParticle(Particle, w, transform());
}

void MuzzleStart::Update() {
  DynamicBehaviour::Update();
  if (!_LifeTimeTW.IsEnabledAndOver()) return;
  // Ended together with the display; the next OnEnable begins the watch afresh.
  _LifeTimeTW.End();
  gameObject().SetActive(false);
}

// --- ShakeOnFire -----------------------------------------------------------------------------

void ShakeOnFire::OnValidate() {
  if (Shake) Shake->Validate();
}

void ShakeOnFire::GetReferences() {
  StaticBehaviour::GetReferences();
  // Found on this object rather than set by the scene, so the reference cannot be changed from
  // outside between hook and unhook, and no separate _Hooked is kept.
  _Wp = gameObject().GetComponent<Weapons::Weapon>();
  if (_Wp == nullptr) Engine::Log::Warning(kNoWeapon);
}

void ShakeOnFire::HookEvents() {
  StaticBehaviour::HookEvents();
  if (_Wp != nullptr) _Wp->Shoot.Add(this, &ShakeOnFire::OnShoot);
}

void ShakeOnFire::UnhookEvents() {
  // A sibling: gone only with this object, after this hook.
  if (_Wp != nullptr) _Wp->Shoot.Remove(this, &ShakeOnFire::OnShoot);
  StaticBehaviour::UnhookEvents();
}

void ShakeOnFire::OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&) {
  // Passes itself as the sender, so listeners can tell which component raised the shake.
  if (Shake) CameraShake::RaiseShakeAll(this, Shake, transform().position());
}

// --- WeaponShellParticle ---------------------------------------------------------------------

void WeaponShellParticle::Awake() {
  _Particle = gameObject().GetComponent<Engine::ParticleSystem>();
  _Hooked = Weapon.Get();
  if (_Hooked == nullptr) {
    Engine::Log::Warning(kNoWeapon);
    return;
  }
  // A plain Component without the hook methods of the others, so Awake and OnDestroy form the
  // subscribe and unsubscribe pair.
  _Hooked->Shoot.Add(this, &WeaponShellParticle::OnShoot);
}

void WeaponShellParticle::OnDestroy() {
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == _Hooked) w->Shoot.Remove(this, &WeaponShellParticle::OnShoot);
}

void WeaponShellParticle::OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&) {
  if (_Particle != nullptr) _Particle->Emit(1);
}

}  // namespace Tarvo::Framework::Weapons

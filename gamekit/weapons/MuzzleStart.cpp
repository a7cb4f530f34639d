/*
 * Shows an object for a fixed time after the trigger is pulled, with activation as the switch:
 * FireStarted activates it, OnEnable starts the timer and particle, and Update deactivates it.
 */
#include "gamekit/weapons/MuzzleStart.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponEffectSupport.h"

namespace Tarvo::Framework::Weapons {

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
  // The timer follows the weapon's own choice of clock; without a weapon it asks for scaled time.
  _LifeTimeTW.Begin(LifeTime, w != nullptr && w->IgnoreTimeScale);
  SpawnParticle(Particle, w, transform());
}

void MuzzleStart::Update() {
  DynamicBehaviour::Update();
  if (!_LifeTimeTW.IsEnabledAndOver()) return;
  // Ended before the object is hidden, so no finished timer is left running for the next
  // activation.
  _LifeTimeTW.End();
  gameObject().SetActive(false);
}

}  // namespace Tarvo::Framework::Weapons

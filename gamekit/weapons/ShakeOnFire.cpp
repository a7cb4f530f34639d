/*
 * Passes each shot of the sibling weapon on as a camera shake. GetReferences has to run before
 * HookEvents, since the subscription uses the weapon found there.
 */
#include "gamekit/weapons/ShakeOnFire.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponEffectSupport.h"
#include "input/shake/CameraShake.h"

namespace Tarvo::Framework::Weapons {

// Changes the shared parameters in place, so other holders of the same object see the clamped
// values too. An unset shake is left alone.
void ShakeOnFire::OnValidate() {
  if (Shake) Shake->Validate();
}

void ShakeOnFire::GetReferences() {
  StaticBehaviour::GetReferences();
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
  // Sent from this object's current position at the moment of the shot.
  if (Shake) CameraShake::RaiseShakeAll(this, Shake, transform().position());
}

}  // namespace Tarvo::Framework::Weapons

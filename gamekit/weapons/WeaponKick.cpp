/*
 * Plays recoil as an offset from a saved rest pose. Start saves the pose, OnShoot starts the
 * Fading and sets _Reset, and Update turns the current alpha into a pose until the fade ends, then
 * restores the rest pose once.
 */
#include "gamekit/weapons/WeaponKick.h"

#include "core/animation/Fading.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {

void WeaponKick::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Fading = gameObject().GetComponent<Fading>();
  if (_Fading == nullptr) Engine::Log::Warning("WeaponKick needs a Fading on its object");
}

void WeaponKick::HookEvents() {
  DynamicBehaviour::HookEvents();
  _Hooked = Weapon.Get();
  if (_Hooked == nullptr) {
    Engine::Log::Warning("unasigned weapon parameter");
    return;
  }
  _Hooked->Shoot.Add(this, &WeaponKick::OnShoot);
}

void WeaponKick::UnhookEvents() {
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == _Hooked) w->Shoot.Remove(this, &WeaponKick::OnShoot);
  DynamicBehaviour::UnhookEvents();
}

void WeaponKick::Start() {
  DynamicBehaviour::Start();
  SaveAsRestPoint();
}

void WeaponKick::SaveAsRestPoint() {
  _LocalPosition = transform().localPosition();
  _LocalEulerAngles = transform().localEulerAngles();
  _LocalScale = transform().localScale();
}

void WeaponKick::OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&) {
  if (_Fading == nullptr) return;
  _Fading->Fade();
  _Reset = true;
}

void WeaponKick::Update() {
  DynamicBehaviour::Update();
  if (_Fading == nullptr) return;
  Engine::Transform& t = transform();
  if (_Fading->IsFading()) {
    const float a = _Fading->Alpha();
    // Each channel starts from the saved pose, not the current one, so offsets never add up over
    // frames. A delta z of -0.1 at alpha 0.5 moves the model 0.05 back along its own axis.
    if (PositionEnable) t.SetLocalPosition(_LocalPosition + t.localRotation() * (DeltaPosition * a));
    if (RotationEnable) t.SetLocalEulerAngles(_LocalEulerAngles + DeltaRotation * a);
    if (ScaleEnable) t.SetLocalScale(_LocalScale + DeltaScale * a);
    return;
  }
  // Restores once per fade; afterwards the transform is left alone, so other code may move the
  // model.
  if (!_Reset) return;
  if (PositionEnable) t.SetLocalPosition(_LocalPosition);
  if (RotationEnable) t.SetLocalEulerAngles(_LocalEulerAngles);
  if (ScaleEnable) t.SetLocalScale(_LocalScale);
  _Reset = false;
}

}  // namespace Tarvo::Framework::Weapons

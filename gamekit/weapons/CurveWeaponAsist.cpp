#include "gamekit/weapons/CurveWeaponAsist.h"

#include <algorithm>

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {

void CurveWeaponAsist::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Weapon = gameObject().GetComponent<Weapon>();
  if (_Weapon != nullptr) _Weapon->ThrowCurveProjectilesOnTarget = true;
}

void CurveWeaponAsist::HookEvents() {
  DynamicBehaviour::HookEvents();
  if (_Weapon == nullptr) return;
  _Weapon->FireStarted.Add(this, &CurveWeaponAsist::OnFireStarted);
  _Weapon->FireStoped.Add(this, &CurveWeaponAsist::OnFireStoped);
}

void CurveWeaponAsist::UnhookEvents() {
  if (_Weapon != nullptr) {
    _Weapon->FireStarted.Remove(this, &CurveWeaponAsist::OnFireStarted);
    _Weapon->FireStoped.Remove(this, &CurveWeaponAsist::OnFireStoped);
  }
  DynamicBehaviour::UnhookEvents();
}

void CurveWeaponAsist::Start() {
  DynamicBehaviour::Start();
  SetEnabled(false);
}

void CurveWeaponAsist::OnFireStarted(Weapon&) {
  SetEnabled(true);
  UpdateTarget();
}

void CurveWeaponAsist::OnFireStoped(Weapon&) { SetEnabled(false); }

void CurveWeaponAsist::UpdateTarget() {
  if (_Weapon == nullptr) return;
  const Engine::Transform* aim = AimDirection.Get();
  if (aim == nullptr) {
    if (!_Warned) Engine::Log::Warning("CurveWeaponAsist has no AimDirection");
    _Warned = true;
    return;
  }
  const Engine::Vector3 own = transform().position();
  const Engine::Vector3 f = transform().forward();
  const Engine::Vector3 flat(f.x, 0, f.z);
  Engine::RaycastHit hit;
  Engine::Vector3 target;
  if (Engine::Physics::Raycast(aim->position(), aim->forward(), hit, MaxDistance, Layers,
                               Engine::QueryTriggerInteraction::Ignore)) {
    target = hit.distance < 10.0f ? own + flat * std::max(hit.distance, 3.0f) : hit.point;
  } else {
    target = own + flat * 50.0f;
  }
  _Weapon->Target = target;
  if (WeaponProjectile* p = _Weapon->SelectedProjectile()) {
    float angle = std::max(MathHelper::VerticalAngle(_Weapon->SpawnDirection()), 0.0f);
    angle = std::min(angle, MaxAngle);
    p->CurveParams.ThrowAngle = std::max(angle, MinAngle);
  }
}

}  // namespace Tarvo::Framework::Weapons

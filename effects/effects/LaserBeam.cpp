#include "effects/effects/LaserBeam.h"

#include "core/Global.h"
#include "effects/effects/Beam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tarvo::Framework::Effects {

void LaserBeam::Start() {
  DynamicBehaviour::Start();
  _Beams.clear();
  for (Beam* beam : gameObject().GetComponentsInChildren<Beam>()) {
    _Beams.emplace_back(beam);
    // Beams start at the laser's origin; one on the laser's own object stays put
    // (moving it would move the laser).
    if (&beam->gameObject() != &gameObject()) beam->transform().SetLocalPosition(Engine::Vector3::zero);
  }
  if (Engine::SceneObject* effect = EndEffect.Get()) _EndEffectTransform = &effect->transform();
}

void LaserBeam::Update() {
  if (Global::IsGamePaused) {
    DynamicBehaviour::Update();
    return;
  }
  if (MaxLength < 0.01f) MaxLength = 0.01f;
  _IsHit = false;
  if (Collision) {
    // The first solid hit of all hits along the ray is the nearest hit of a cast that
    // passes through triggers: no buffer that triggers could fill before the wall.
    const Engine::Ray ray(transform().position(), transform().forward());
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(ray, hit, MaxLength, LayerMask, Engine::QueryTriggerInteraction::Ignore)) {
      _IsHit = true;
      _HitPoint = hit.point;
      _HitNormal = hit.normal;
      _HitDistance = hit.distance;
    }
  }
  Engine::SceneObject* effect = EndEffect.Get();
  if (!_IsHit) {
    if (effect != nullptr && effect->ActiveSelf()) effect->SetActive(false);
    _HitDistance = MaxLength;
  } else if (effect != nullptr) {
    Engine::Transform& t = effect->transform();
    t.SetPosition(_HitPoint);
    if (RotateEffect) t.SetRotation(Engine::Quaternion::LookRotation(_HitNormal));
    if (!effect->ActiveSelf()) effect->SetActive(true);
  }
  for (const auto& ref : _Beams) {
    Beam* beam = ref.Get();
    if (beam == nullptr) continue;
    if (_IsHit) {
      beam->SetHitPoint(_HitPoint);
    } else {
      beam->FreeHit();
    }
    beam->Length = _HitDistance;
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Effects

#include "effects/effects/LaserBeam.h"

#include <array>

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
    static std::array<Engine::RaycastHit, MaxHits> hits;
    const Engine::Ray ray(transform().position(), transform().forward());
    const int count = Engine::Physics::RaycastNonAlloc(ray, hits, MaxLength, LayerMask, Engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < count; ++i) {
      const Engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
      const Engine::Collider* collider = hit.collider.Get();
      if (collider == nullptr || collider->isTrigger()) continue;
      _IsHit = true;
      _HitPoint = hit.point;
      _HitNormal = hit.normal;
      _HitDistance = hit.distance;
      break;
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

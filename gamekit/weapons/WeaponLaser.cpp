#include "gamekit/weapons/WeaponLaser.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {

void WeaponLaser::Awake() {
  _Line = gameObject().GetComponent<Engine::LineRenderer>();
  if (_Line == nullptr) {
    Engine::Log::Warning("WeaponLaser needs a LineRenderer on its object");
  } else if (_Line->positionCount() < 2) {
    _Line->SetPositionCount(2);
  }
  _Weapon = gameObject().GetComponent<Weapon>();
  if (_Weapon == nullptr) Engine::Log::Warning("unasigned weapon parameter");
}

void WeaponLaser::UpdateLaser() {
  if (_Weapon == nullptr) return;
  const Engine::Transform& t = transform();
  std::optional<Engine::Vector3> aim = _Weapon->Target;
  if (!aim) {
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(t.position(), t.forward(), hit, Range, Layers, Engine::QueryTriggerInteraction::Ignore)) {
      aim = hit.point;
    }
  }
  Engine::SceneObject* point = LaserPoint.Get();
  if (!aim) {
    if (_Line != nullptr) _Line->SetPosition(1, {0, 0, Range});
    if (point != nullptr && point->ActiveSelf()) point->SetActive(false);
    return;
  }
  const float d = std::max(Engine::Vector3::Distance(t.position(), *aim), 0.1f);
  if (point != nullptr) {
    if (!point->ActiveSelf()) point->SetActive(true);
    point->transform().SetLocalPosition({0, 0, d});
    const float s = MinPointScale + (MaxPointScale - MinPointScale) * std::clamp(d / Range, 0.0f, 1.0f);
    point->transform().SetLocalScale({s, s, s});
  }
  if (_Line != nullptr) _Line->SetPosition(1, {0, 0, d});
}

}  // namespace Tarvo::Framework::Weapons

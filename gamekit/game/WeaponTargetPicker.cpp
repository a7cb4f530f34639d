/*
 * Tests aim points against a cone that depends on distance and hands the chosen one to the weapon.
 * Pick drops a dead choice, reads the muzzle, tests the kept point again and searches only if
 * nothing is left. IsInRange works on _SpawnPosition and _Forward, so Pick or SetMuzzle must have
 * set them first.
 */
#include "gamekit/game/WeaponTargetPicker.h"

#include <algorithm>
#include <cmath>

#include "base/components/Health.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "gamekit/game/ActorManager.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Game {

void WeaponTargetPicker::Start() {
  _Weapon = gameObject().GetComponent<Framework::Weapons::Weapon>();
  if (Lerp) {
    Lerp->preWrapMode = Engine::WrapMode::ClampForever;
    Lerp->postWrapMode = Engine::WrapMode::ClampForever;
  }
}

// Distance is measured without height, the angle with it. With the default limits and a linear
// curve, a point 150 away has t = 0.5 and is allowed 10 + (1 - 10) * 0.5 = 5.5 degrees.
bool WeaponTargetPicker::IsInRange(const Engine::Vector3& point) const {
  const Engine::Vector3 d = point - _SpawnPosition;
  const float h2 = d.x * d.x + d.z * d.z;
  // Squared bounds first: far points fail them without a square root (with a
  // margin, so the boundary is still decided by the distance itself).
  if (MaxDistance >= 0.0f && h2 > MaxDistance * MaxDistance * 1.001f) return false;
  const float h = std::sqrt(h2);
  if (h > MaxDistance || h < MinDistance) return false;
  // Near zero when the point is at the muzzle or there is no direction; the angle then counts as
  // 0.
  const float product = d.sqrMagnitude() * _Forward.sqrMagnitude();
  // A point well outside the cone fails a dot product without the arc cosine;
  // the margin leaves the boundary to the angle itself.
  if (product >= 1e-15f && MaxAngle < 90.0f) {
    if (_CosMaxAngleFor != MaxAngle) {
      _CosMaxAngle = std::cos(MaxAngle * 0.017453292f);
      _CosMaxAngleFor = MaxAngle;
    }
    if (Engine::Vector3::Dot(d, _Forward) < std::sqrt(product) * (_CosMaxAngle - 1e-3f)) return false;
  }
  const float angle = product < 1e-15f ? 0.0f : Engine::Vector3::Angle(d, _Forward);
  if (angle >= MaxAngle) return false;
  const float span = MaxDistance - MinDistance;
  // An empty span (MinDistance = MaxDistance) reads as the far end, not NaN.
  const float t = span > 0.0f ? (h - MinDistance) / span : 1.0f;
  // Clamped so that a curve overshooting 0..1 cannot take the cone outside MinAngle and MaxAngle.
  const float c = std::clamp(Lerp ? Lerp->Evaluate(t) : 0.0f, 0.0f, 1.0f);
  return angle <= MaxAngle + (MinAngle - MaxAngle) * c;
}

void WeaponTargetPicker::Clear() {
  _Target.Reset();
  _ActorTarget = -1;
}

template <class Alive>
void WeaponTargetPicker::Search(Alive alive) {
  // The break leaves only the inner loop: an actor gives its first point in range, and a later
  // actor replaces an earlier one.
  for (Actor* a : alive) {
    for (std::size_t i = 0; i < a->Targets.size(); ++i) {
      if (!IsInRange(a->Targets[i].Position())) continue;
      _Target = Engine::Ref<Actor>(a);
      _ActorTarget = static_cast<int>(i);
      break;
    }
  }
}

void WeaponTargetPicker::Pick() {
  if (_Weapon == nullptr || !Lerp) {
    if (!_Warned) Engine::Log::Warning("WeaponTargetPicker needs a Weapon on its object and a Lerp curve");
    _Warned = true;
    return;
  }
  if (ActorManager::MainPlayer() == nullptr) return;
  if (AlwaysAsist || _Weapon->IsFiring()) {
    if (const Actor* t = _Target.Get(); t == nullptr || !t->IsAlive()) Clear();
    _Forward = _Weapon->SpawnDirection();
    _SpawnPosition = _Weapon->SpawnPosition();
    if (const Actor* t = _Target.Get()) {
      // The list may have shrunk since the last step, so the index is checked before it is used.
      const bool kept = _ActorTarget >= 0 && static_cast<std::size_t>(_ActorTarget) < t->Targets.size() &&
                        IsInRange(t->Targets[static_cast<std::size_t>(_ActorTarget)].Position());
      if (!kept) Clear();
    }
    if (_Target.Get() == nullptr) Search(ActorManager::EnemiesAlive());
    if (_Target.Get() == nullptr) Search(ActorManager::EnemyFriendsAlive());
  } else {
    Clear();
  }
  const Actor* t = _Target.Get();
  if (t != nullptr && _ActorTarget >= 0) {
    // The index is valid here: it was either checked above or just set by Search.
    _Weapon->Target = t->Targets[static_cast<std::size_t>(_ActorTarget)].Position();
  } else {
    _Weapon->Target.reset();
  }
}

}  // namespace Tarvo::Game

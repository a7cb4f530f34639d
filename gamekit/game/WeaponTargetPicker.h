// WeaponTargetPicker: aim assistance for the sibling Weapon. While the weapon
// fires (always, with AlwaysAsist) and a main player exists, it keeps a live
// enemy's aim point inside a cone in front of the muzzle as the weapon's Target:
// the cone is MaxAngle wide near and narrows towards MinAngle with the
// horizontal distance as the Lerp curve says, between MinDistance and
// MaxDistance. It keeps its choice while that stays alive and in range, else
// takes the last enemy (then enemy friend) in registry order with an aim point in
// range. Not assisting, it clears the weapon's target; without a main player it
// leaves it alone. Without a weapon or curve it warns once and picks nothing.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework::Weapons {
class Weapon;
}

namespace Tarvo::Game {

class Actor;

class WeaponTargetPicker : public Engine::Component {
 public:
  float MinAngle = 1.0f;
  float MaxAngle = 10.0f;
  float MinDistance = 0.0f;
  float MaxDistance = 300.0f;
  bool AlwaysAsist = false;
  // Distance (0 at MinDistance, 1 at MaxDistance) to cone narrowing; required.
  std::optional<Engine::AnimationCurve> Lerp;

  bool IsInRange(const Engine::Vector3& point) const;
  // The muzzle the range is measured from (set by each step; tests may set it).
  void SetMuzzle(const Engine::Vector3& position, const Engine::Vector3& forward) {
    _SpawnPosition = position;
    _Forward = forward;
  }
  Actor* Target() const { return _Target.Get(); }
  // The step's work (tests may run it directly).
  void Pick();

 protected:
  void Start() override;
  void Update() override { Pick(); }

 private:
  void Clear();
  // The last actor of the walk with an aim point in range.
  template <class Alive>
  void Search(Alive alive);

  Engine::Ref<Framework::Weapons::Weapon> _Weapon;
  Engine::Ref<Actor> _Target;
  int _ActorTarget = -1;  // index into the target's Targets
  Engine::Vector3 _Forward;
  Engine::Vector3 _SpawnPosition;
  bool _Warned = false;
  mutable float _CosMaxAngle = 0.0f;
  mutable float _CosMaxAngleFor = -1.0f;  // the MaxAngle _CosMaxAngle was computed for
};

}  // namespace Tarvo::Game

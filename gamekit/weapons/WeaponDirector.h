// WeaponDirector: turns a turret-like object towards its weapon's Target in the
// late step: pitch and yaw, each about a chosen axis (negative axes turn the
// other way), clamped to its limit, smoothed, plus an offset; the local roll about
// LocalRollAxis is then zeroed. Nothing while the weapon is missing or has no
// target. Angles are Euler degrees as the engine's transforms give them.
#pragma once

#include "base/values/MinMax.h"
#include "base/values/Smoothing.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework::Weapons {

class Weapon;

class WeaponDirector : public Engine::Component {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2, NegX = 3, NegY = 4, NegZ = 5 };

  Engine::Ref<Weapons::Weapon> Weapon;
  float Smoothing = 3.0f;
  bool YawEnable = true;
  Axis YawAxis = Axis::Y;
  float YawOffset = 0.0f;
  MinMax YawLimit{-70.0f, 70.0f};
  bool PitchEnable = true;
  Axis PitchAxis = Axis::X;
  float PitchOffset = 0.0f;
  MinMax PitchLimit{-10.0f, 70.0f};
  Axis LocalRollAxis = Axis::Z;

  // X/NegX 0, Y/NegY 1, else 2.
  static int AxisToIndex(Axis axis);
  // The late step's work (tests may run it directly).
  void Direct();

 protected:
  void OnEnable() override;
  void LateUpdate() override { Direct(); }

 private:
  LerpSmoothingAngle _Pitch;
  LerpSmoothingAngle _Yaw;
};

}  // namespace Tarvo::Framework::Weapons

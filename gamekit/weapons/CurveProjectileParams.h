// CurveProjectileParams: how a curve projectile is thrown: the angle above the
// horizontal, a spin, and the body's first rotation. The sine of twice the angle
// and its tangent are cached and recomputed whenever ThrowAngle changed.
#pragma once

#include <limits>

#include "engine/math/Quaternion.h"

namespace Tarvo::Framework::Weapons {

enum class InitialCurveProjectileRotation { Identity = 0, Forward = 1, AbsoluteCustom = 2, RelativeCustom = 3 };

class CurveProjectileParams {
 public:
  float ThrowAngle = 45.0f;
  float Torque = 0.0f;
  InitialCurveProjectileRotation InitialRotation = InitialCurveProjectileRotation::Identity;
  Engine::Quaternion Rotation{0, 0, 0, 0};

  float Sin2ThrowAngle();
  float TangentThrowAngle();
  void CalcSinCosThrowAngle();
  // Every field, the cache included.
  CurveProjectileParams Clone() const { return *this; }

 private:
  float _PreThrowAngle = std::numeric_limits<float>::lowest();
  float _Sin2ThrowAngle = 0.0f;
  float _TangentThrowAngle = 0.0f;
};

}  // namespace Tarvo::Framework::Weapons

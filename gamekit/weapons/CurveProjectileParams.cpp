#include "gamekit/weapons/CurveProjectileParams.h"

#include <cmath>

namespace Tarvo::Framework::Weapons {

namespace {
void CalcIfChanged(float angle, float& pre, float& sin2, float& tangent) {
  if (angle == pre) return;
  sin2 = std::sin(2.0f * angle * 0.017453292f);
  tangent = std::tan(angle * 0.017453292f);
  pre = angle;
}
}  // namespace

void CurveProjectileParams::CalcSinCosThrowAngle() {
  CalcIfChanged(ThrowAngle, _PreThrowAngle, _Sin2ThrowAngle, _TangentThrowAngle);
}

float CurveProjectileParams::Sin2ThrowAngle() {
  CalcSinCosThrowAngle();
  return _Sin2ThrowAngle;
}

float CurveProjectileParams::TangentThrowAngle() {
  CalcSinCosThrowAngle();
  return _TangentThrowAngle;
}

}  // namespace Tarvo::Framework::Weapons

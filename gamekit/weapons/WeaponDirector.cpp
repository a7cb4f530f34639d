/*
 * Turns the direction to the weapon's target into pitch and yaw angles and writes them to the
 * transform. OnEnable seeds both smoothers from the present pose, and Direct then moves them
 * towards the clamped target angles on each call. The smoothers hold angles without the offset,
 * which is added only on writing.
 */
#include "gamekit/weapons/WeaponDirector.h"

#include "base/helpers/MathHelper.h"
#include "engine/core/Transform.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {

namespace {

float& AxisValue(Engine::Vector3& v, int index) { return index == 0 ? v.x : index == 1 ? v.y : v.z; }

bool IsPositive(WeaponDirector::Axis axis) { return static_cast<int>(axis) < 3; }

}  // namespace

int WeaponDirector::AxisToIndex(Axis axis) {
  switch (axis) {
    case Axis::X:
    case Axis::NegX: return 0;
    case Axis::Y:
    case Axis::NegY: return 1;
    default: return 2;
  }
}

void WeaponDirector::OnEnable() {
  Engine::Vector3 e = transform().eulerAngles();
  // The offset is taken off because Direct adds it back: a pitch of 30 with an offset of 10 is
  // seeded as 20, so enabling causes no jump.
  if (PitchEnable) _Pitch.Reset(MathHelper::ClampAngle180(AxisValue(e, AxisToIndex(PitchAxis))) - PitchOffset);
  if (YawEnable) _Yaw.Reset(MathHelper::ClampAngle180(AxisValue(e, AxisToIndex(YawAxis))) - YawOffset);
}

void WeaponDirector::Direct() {
  const Weapons::Weapon* w = Weapon.Get();
  if (w == nullptr || !w->Target) return;
  Engine::Transform& t = transform();
  Engine::Vector3 d = *w->Target - t.position();
  const float length = d.magnitude();
  // A target almost at the pivot would otherwise mean dividing by nearly zero.
  d = length > 1e-5f ? d / length : Engine::Vector3();
  Engine::Vector3 e = t.eulerAngles();
  if (PitchEnable) {
    float a = MathHelper::ClampAngle180(MathHelper::VerticalAngle(d));
    // Pitch is negated for positive axes, yaw below for negative ones.
    if (IsPositive(PitchAxis)) a = -a;
    // The limit applies before the offset: 80 is clamped to 70 by default, and an offset of 5 then
    // gives 75.
    _Pitch.SetTarget(PitchLimit.Clamp(a));
    _Pitch.Update(Smoothing);
    AxisValue(e, AxisToIndex(PitchAxis)) = _Pitch.Current() + PitchOffset;
  }
  if (YawEnable) {
    float a = MathHelper::ClampAngle180(MathHelper::HorizontalAngle(d));
    if (!IsPositive(YawAxis)) a = -a;
    _Yaw.SetTarget(YawLimit.Clamp(a));
    _Yaw.Update(Smoothing);
    AxisValue(e, AxisToIndex(YawAxis)) = _Yaw.Current() + YawOffset;
  }
  t.SetEulerAngles(e);
  // Read only after the world angles are set, since that call would overwrite an earlier roll
  // reset.
  Engine::Vector3 local = t.localEulerAngles();
  AxisValue(local, AxisToIndex(LocalRollAxis)) = 0.0f;
  t.SetLocalEulerAngles(local);
}

}  // namespace Tarvo::Framework::Weapons

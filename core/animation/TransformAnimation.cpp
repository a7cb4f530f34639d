/*
 * Writes a sampled number into one property of a transform. A table row pairs each component with
 * a property and an axis mask; GetEvaluateFunction finds the row and wraps it in a function, which
 * reads the current vector through Read if some axes must be kept, and stores the result through
 * Write. EvaluateValue resets that function when the component has changed.
 */
#include "core/animation/TransformAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {

namespace {

using C = TransformAnimation::TransformAnimationComponent;

enum class Space { LocalScale, LocalPosition, Position, LocalRotation, Rotation };
// One bit per axis, so X | Y is 3 and XYZ is all three bits together.
enum Axes : unsigned { X = 1, Y = 2, Z = 4, XYZ = 7 };

struct Row {
  C component;
  Space space;
  unsigned axes;
};

// Which property and which axes each component writes; XYZ of a whole value sets
// (v, v, v), fewer axes replace those of the current value.
constexpr Row kRows[] = {
    {C::Scale, Space::LocalScale, XYZ},
    {C::ScaleX, Space::LocalScale, X},
    {C::ScaleY, Space::LocalScale, Y},
    {C::ScaleZ, Space::LocalScale, Z},
    {C::LocalPosition, Space::LocalPosition, XYZ},
    {C::LocalPositionX, Space::LocalPosition, X},
    {C::LocalPositionY, Space::LocalPosition, Y},
    {C::LocalPositionZ, Space::LocalPosition, Z},
    {C::LocalRotation, Space::LocalRotation, XYZ},
    {C::LocalRotationX, Space::LocalRotation, X},
    {C::LocalRotationY, Space::LocalRotation, Y},
    {C::LocalRotationZ, Space::LocalRotation, Z},
    {C::Position, Space::Position, XYZ},
    {C::PositionX, Space::Position, X},
    {C::PositionY, Space::Position, Y},
    {C::PositionZ, Space::Position, Z},
    {C::Rotation, Space::Rotation, XYZ},
    {C::RotationX, Space::Rotation, X},
    {C::RotationY, Space::Rotation, Y},
    {C::RotationZ, Space::Rotation, Z},
    {C::ScaleXY, Space::LocalScale, X | Y},
    {C::ScaleXZ, Space::LocalScale, X | Z},
    {C::ScaleYZ, Space::LocalScale, Y | Z},
};

Engine::Vector3 Read(const Engine::Transform& t, Space space) {
  switch (space) {
    case Space::LocalScale: return t.localScale();
    case Space::LocalPosition: return t.localPosition();
    case Space::Position: return t.position();
    case Space::LocalRotation: return t.localEulerAngles();
    case Space::Rotation: return t.eulerAngles();
  }
  // Reached only by a value outside the enum; a new Space needs a case both here and in Write.
  return {};
}

void Write(Engine::Transform& t, Space space, const Engine::Vector3& v) {
  switch (space) {
    case Space::LocalScale: t.SetLocalScale(v); return;
    case Space::LocalPosition: t.SetLocalPosition(v); return;
    case Space::Position: t.SetPosition(v); return;
    // Rotations are held as quaternions, so the Euler angles are converted before they are stored.
    case Space::LocalRotation: t.SetLocalRotation(Engine::Quaternion::Euler(v)); return;
    case Space::Rotation: t.SetRotation(Engine::Quaternion::Euler(v)); return;
  }
}

}  // namespace

void TransformAnimation::Awake() {
  if (!Target) Target = &transform();
}

// A null target clears Target, and samples then write nothing; if Awake has yet to run, it falls
// back to the own transform.
void TransformAnimation::SetTarget(Engine::SceneObject* target) { Target = target != nullptr ? &target->transform() : nullptr; }

void TransformAnimation::EvaluateValue(float value) {
  if (Component != _PreComponent) ResetEvaluateFunction();
  ComponentAnimation::EvaluateValue(value);
}

ComponentAnimation::EvaluateFunction TransformAnimation::GetEvaluateFunction() {
  _PreComponent = Component;
  for (const Row& row : kRows) {
    if (row.component != Component) continue;
    // The row is copied, but Target is looked up on each call, so a new target takes effect
    // without a rebuild.
    return [this, row](float v) {
      Engine::Transform* t = Target.Get();
      if (t == nullptr) return;
      // ScaleXY with v = 2 on a scale of (1, 1, 5) reads the scale first and writes (2, 2, 5); a
      // full mask needs no read.
      Engine::Vector3 value = row.axes == XYZ ? Engine::Vector3(v, v, v) : Read(*t, row.space);
      if (row.axes & X) value.x = v;
      if (row.axes & Y) value.y = v;
      if (row.axes & Z) value.z = v;
      Write(*t, row.space, value);
    };
  }
  return nullptr;
}

}  // namespace Tarvo::Framework

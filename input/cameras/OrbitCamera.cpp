/*
 * Turns orbit requests into a camera pose in two stages. LookAt, Reset and the Rotate calls set
 * clamped target angles, while Place, run from Start and then from LateUpdate, steps the smoothers
 * and writes the pose that Calculate builds from their current values. Calculate itself changes no
 * member, so it can be asked for a pose at any time.
 */
#include "input/cameras/OrbitCamera.h"

#include "base/helpers/MathHelper.h"
#include "engine/core/SceneObject.h"
#include "input/cameras/CameraLimit.h"

namespace Tarvo::Framework {

using Engine::Quaternion;
using Engine::Vector3;

void OrbitCamera::GetReferences() {
  DynamicBehaviour::GetReferences();
  _CameraLimit = Engine::Ref<CameraLimit>(gameObject().GetComponent<CameraLimit>());
}

void OrbitCamera::LookAt(Engine::Transform* target) {
  if (target == nullptr) return;
  Target = Engine::Ref<Engine::Transform>(target);
  transform().LookAt(target->position());
  const Vector3 euler = transform().eulerAngles();
  SetAroundAngle(MathHelper::ClampAngle360(euler.y));
  SetPitchAngle(MathHelper::ClampAngle180(euler.x));
}

void OrbitCamera::Reset(float aroundAngle, float pitchAngle, bool smooth) {
  SetAroundAngle(aroundAngle);
  SetPitchAngle(pitchAngle);
  if (!smooth) {
    // Reads the targets back instead of using the arguments, so the jump lands on the limited
    // angles: under the default PitchLimit a pitch of 120 shows 90.
    _AroundAngle.SetCurrent(_AroundAngle.Target());
    _PitchAngle.SetCurrent(_PitchAngle.Target());
  }
}

// Adds to the target, not the shown angle, so calls made during an ease add up.
void OrbitCamera::RotateAround(float deltaAround) { SetAroundAngle(AroundAngle() + deltaAround); }
void OrbitCamera::RotatePitch(float deltaPitch) { SetPitchAngle(PitchAngle() + deltaPitch); }
void OrbitCamera::Rotate(float deltaAround, float deltaPitch) {
  RotateAround(deltaAround);
  RotatePitch(deltaPitch);
}

void OrbitCamera::Calculate(Vector3& position, Quaternion& rotation) const {
  rotation = Quaternion::Euler(_PitchAngle.Current(), _AroundAngle.Current(), 0);
  const Engine::Transform* target = Target.Get();
  const Vector3 at = target != nullptr ? target->position() : Vector3();
  // With zero angles, no offset, Radius 2 and a target at (1, 0, 0) this gives (1, 0, -2).
  position = rotation * Vector3(0, 0, -Radius) + at + rotation * _Offset.Current();
}

void OrbitCamera::Place() {
  _AroundAngle.Update(Smoothing);
  _PitchAngle.Update(Smoothing);
  _Offset.SetTarget(Offset);
  _Offset.Update(Smoothing);
  if (Target.Get() == nullptr) return;
  Vector3 position;
  Quaternion rotation;
  Calculate(position, rotation);
  if (CameraLimit* limit = _CameraLimit.Get()) limit->ApplyLimit(position, _PrePosition);
  transform().SetRotation(rotation);
  transform().SetPosition(position);
  _PrePosition = position;
}

void OrbitCamera::Start() {
  DynamicBehaviour::Start();
  if (Engine::Transform* t = Target.Get()) LookAt(t);
  Place();
  // Without a Target, Place returns before recording a position, so the camera's own one is taken
  // here.
  _PrePosition = transform().position();
  _Offset.Reset(Offset);
}

void OrbitCamera::LateUpdate() { Place(); }

}  // namespace Tarvo::Framework

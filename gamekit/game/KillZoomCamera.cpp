/*
 * Plays a camera motion as several timed interpolations over shared members. StartMotion sets
 * their ranges and Update advances them each step, writing the results to the look point, the
 * orbit camera and the field of view. Whether _TargetPosition is still enabled tells the zoom from
 * the follow phase; when it runs out, Update starts the _SlowTW watch, whose end calls EndMotion.
 * IsMotionEnable is static, so all instances share one flag.
 */
#include "gamekit/game/KillZoomCamera.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "input/cameras/OrbitCamera.h"
#include "input/shake/CameraShake.h"
#include "input/slowmotion/SlowMotion.h"

namespace Tarvo::Game {

void KillZoomCamera::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Camera = gameObject().GetComponent<Engine::Camera>();
  _OrbitCamera = gameObject().GetComponent<Framework::OrbitCamera>();
  if (_OrbitCamera != nullptr) _OrbitCamera->PitchLimit = Framework::MinMax(-99999.0f, 99999.0f);
}

void KillZoomCamera::SetShakeDisabled(bool disabled) {
  if (auto* shake = gameObject().GetComponent<Framework::CameraShake>()) shake->SetDisable(disabled);
}

void KillZoomCamera::StartMotion(Engine::Transform* target, float radius, float deltaAroundAngle) {
  if (target == nullptr) throw Engine::ArgumentNullException("target");
  // Fetches the references on demand, in case a motion is started before the base class has done
  // so.
  if (_OrbitCamera == nullptr) GetReferences();
  if (_OrbitCamera == nullptr) {
    Engine::Log::Error("KillZoomCamera needs an OrbitCamera on its object");
    return;
  }
  IsMotionEnable = true;
  SetEnabled(true);
  SetShakeDisabled(true);
  _Target = Engine::Ref<Engine::Transform>(target);
  _LastTargetPosition = target->position();
  // Made once and reused by later motions; a look point that has been destroyed is made anew.
  if (_MovingTarget.Get() == nullptr) {
    _MovingTarget = Engine::Ref<Engine::Transform>(Engine::SceneObject::Create("CameraTarget")->transform());
  }
  Engine::Transform& look = *_MovingTarget;
  const Engine::Transform& self = transform();
  // Starting the look point on the camera's own line of sight keeps the view from jumping: a
  // camera at the origin facing +z with radius 3 gets (0, 0, 3).
  look.SetPosition(self.position() + self.forward() * radius);
  _OrbitCamera->LookAt(&look);
  _OrbitCamera->SetEnabled(true);
  // Timed in real time, because the slow-motion request below can hold game time still for the
  // whole zoom.
  _TargetPosition.Begin(look.position(), target->position(), ZoomDuration, true);
  if (_Camera != nullptr) {
    _Fov.SmoothStep = true;
    _Fov.Begin(_Camera->FieldOfView, ZoomFov, 0.5f, true);
  }
  _Pitch.SmoothStep = true;
  _Pitch.Begin(_OrbitCamera->PitchAngle(), ZoomPitch, ZoomDuration, true);
  Engine::Vector3 toTarget = target->position() - self.position();
  const float length = toTarget.magnitude();
  // A victim at the camera's own position has no direction; the zero vector avoids dividing by
  // almost nothing.
  toTarget = length < 0.00001f ? Engine::Vector3() : toTarget / length;
  // Only the yaw is taken from the direction, as the pitch has its own target. From the origin to
  // (10, 0, 10) it is 45 degrees, to which deltaAroundAngle is added.
  const float yaw = Engine::Quaternion::LookRotation(toTarget).eulerAngles().y;
  _Around.SmoothStep = true;
  _Around.Begin(_OrbitCamera->AroundAngle(), yaw + deltaAroundAngle, ZoomDuration, true);
  if (Framework::SlowMotionController* slow = Framework::SlowMotionController::Instance();
      slow != nullptr && !slow->IsSlowingMotion()) {
    Framework::SlowMotionInfo info;
    info.Freez = ZoomDuration;
    // The total includes the freeze: 2 + 5 = 7 s with the defaults.
    info.Duration = ZoomDuration + SlowDuration;
    info.TimeScale = TimeScale;
    info.Pitch = 1.0f;
    Framework::SlowMotionController::RaiseSlowAll(this, info);
  }
  _Started = true;
}

// Leaves the component enabled and _Started set, so Update goes on following the victim.
void KillZoomCamera::EndMotion() {
  SetShakeDisabled(false);
  IsMotionEnable = false;
}

void KillZoomCamera::Update() {
  DynamicBehaviour::Update();
  if (!_Started || _OrbitCamera == nullptr || _MovingTarget.Get() == nullptr) return;
  Engine::Transform& look = *_MovingTarget;
  // A victim gone mid-motion: the look point stays where it last was.
  if (const Engine::Transform* target = _Target.Get()) _LastTargetPosition = target->position();
  if (_TargetPosition.IsEnabled()) {
    if (_TargetPosition.IsOver()) {
      _TargetPosition.End();
      _SlowTW.Begin(SlowDuration, true);
      _Pitch.Begin(_OrbitCamera->PitchAngle(), FinalPitch, SlowDuration, true);
    } else {
      // The end point is moved each step, so the zoom still arrives at a victim that walks.
      _TargetPosition.To = _LastTargetPosition;
      look.SetPosition(_TargetPosition.Value());
    }
  } else {
    look.SetPosition(_LastTargetPosition);
    const float dt = Engine::Time::deltaTime();
    if (RadiusSpeed != 0.0f) _OrbitCamera->Radius += RadiusSpeed * dt;
    if (AroundSpeed != 0.0f) _OrbitCamera->RotateAround(AroundSpeed * dt);
  }
  if (_SlowTW.IsEnabledAndOver()) {
    _SlowTW.End();
    EndMotion();
  }
  if (_Fov.IsEnabled()) {
    if (_Camera != nullptr) _Camera->FieldOfView = _Fov.Value();
    // Checked after the value is written, so the last step still applies the end value.
    if (_Fov.IsOver()) _Fov.End();
  }
  if (_Pitch.IsEnabled()) {
    // RotatePitch turns by a difference: at 12 degrees with 15 wanted, it is given 3.
    _OrbitCamera->RotatePitch(_Pitch.Value() - _OrbitCamera->PitchAngle());
    if (_Pitch.IsOver()) _Pitch.End();
  }
  if (_Around.IsEnabled()) {
    _OrbitCamera->RotateAround(_Around.Value() - _OrbitCamera->AroundAngle());
    if (_Around.IsOver()) _Around.End();
  }
}

}  // namespace Tarvo::Game

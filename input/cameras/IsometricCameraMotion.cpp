/*
 * Moves single settings of an IsometricCamera to new values over time, with one tween for each
 * setting. A Motion method starts its tween from the camera's current value and enables the
 * component; Update then copies the tween values into the camera and disables the component once
 * none is running. Only settings are written here, and the camera turns them into a pose in its
 * own late step.
 */
#include "input/cameras/IsometricCameraMotion.h"

#include <algorithm>
#include <cmath>

#include "base/components/GamePause.h"
#include "input/cameras/IsometricCamera.h"

namespace Tarvo::Framework {

void IsometricCameraMotion::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Camera = GetComponent<IsometricCamera>();
  if (!_Camera) throw MissingComponentException("IsometricCamera missed");
}

template <class Tween, class T>
void IsometricCameraMotion::Request(Tween& tween, const T& from, const T& to, float motionTime, bool smooth) {
  tween.SmoothStep = smooth;
  // The start is the value Update last wrote, so a request made during a running motion carries on
  // from there without a jump.
  tween.Begin(from, to, motionTime, _Camera->IgnoreTimeScale);
  // Update switches the component off when it is idle, so a request has to switch it on again.
  SetEnabled(true);
}

void IsometricCameraMotion::MotionAroundAngle(float finalAroundAngle, float motionTime) {
  IsometricCamera* camera = Camera();
  if (camera == nullptr || camera->AroundAngle == finalAroundAngle) return;
  Request(_AroundAngle, camera->AroundAngle, finalAroundAngle, motionTime, false);
}

void IsometricCameraMotion::MotionLookAngle(float finalLookAngle, float motionTime) {
  IsometricCamera* camera = Camera();
  if (camera == nullptr || camera->LookAngle == finalLookAngle) return;
  Request(_LookAngle, camera->LookAngle, finalLookAngle, motionTime, false);
}

void IsometricCameraMotion::MotionFov(float finalFov, float motionTime) {
  IsometricCamera* camera = Camera();
  if (camera == nullptr) return;
  // Wraps the value into the range from 0 to 180 before the comparison: 200 becomes 20 and -30
  // becomes 150.
  finalFov = std::clamp(finalFov - 180.0f * std::floor(finalFov / 180.0f), 0.0f, 180.0f);
  if (camera->Fov == finalFov) return;
  Request(_Fov, camera->Fov, finalFov, motionTime, false);
}

void IsometricCameraMotion::MotionPreview(float finalPreview, float motionTime) {
  IsometricCamera* camera = Camera();
  if (camera == nullptr || camera->CameraPreview == finalPreview) return;
  Request(_Preview, camera->CameraPreview, finalPreview, motionTime, SmoothStep);
}

void IsometricCameraMotion::MotionZoomIn(float finalZoomIn, float motionTime) {
  IsometricCamera* camera = Camera();
  if (camera == nullptr || camera->ZoomIn == finalZoomIn) return;
  Request(_ZoomIn, camera->ZoomIn, finalZoomIn, motionTime, SmoothStep);
}

void IsometricCameraMotion::MotionZoomOut(float finalZoomOut, float motionTime) {
  IsometricCamera* camera = Camera();
  if (camera == nullptr || camera->ZoomOut == finalZoomOut) return;
  Request(_ZoomOut, camera->ZoomOut, finalZoomOut, motionTime, SmoothStep);
}

void IsometricCameraMotion::MotionCustomOffset(const Engine::Vector3& finalCustomOffset, float motionTime) {
  IsometricCamera* camera = Camera();
  // Compares squared lengths, so offsets less than about 0.00001 apart count as equal.
  if (camera == nullptr || (camera->CustomOffset - finalCustomOffset).sqrMagnitude() < 9.9999994e-11f) return;
  Request(_CustomOffset, camera->CustomOffset, finalCustomOffset, motionTime, SmoothStep);
}

namespace {
// Ends an elapsed tween (its value becomes To) and writes it; false once it ended.
template <class Tween, class T>
bool Write(Tween& tween, T& field, bool& running) {
  // An idle tween leaves its field alone, so other code can set that setting directly.
  if (!tween.IsEnabled()) return false;
  if (tween.IsOver()) {
    tween.End();
  } else {
    running = true;
  }
  field = tween.Value();
  return true;
}
}  // namespace

void IsometricCameraMotion::Update() {
  IsometricCamera* camera = Camera();
  if (camera == nullptr) return;
  // The component stays enabled through a pause; a tween whose time ran out meanwhile ends at the
  // first step after it.
  if (GamePause::Paused) {
    DynamicBehaviour::Update();
    return;
  }
  bool running = false;
  Write(_AroundAngle, camera->AroundAngle, running);
  Write(_LookAngle, camera->LookAngle, running);
  Write(_Fov, camera->Fov, running);
  Write(_Preview, camera->CameraPreview, running);
  Write(_ZoomIn, camera->ZoomIn, running);
  Write(_ZoomOut, camera->ZoomOut, running);
  Write(_CustomOffset, camera->CustomOffset, running);
  // A tween that ended in this step no longer counts as running, but its final value is already
  // written, so switching off loses nothing.
  SetEnabled(running);
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework

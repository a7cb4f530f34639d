/*
 * Splits a frame in two: Update reads the pointer, turns the target and sets the pitch and yaw
 * goals, then AfterFrame, called from LateUpdate, builds the pose and field of view from the
 * resulting angles. Both work on _CurrentMode and do nothing further until Ready holds. While
 * _ChangeModeTW is enabled, AfterFrame mixes the new pose with the _PreMode values stored when the
 * blend began. The two reset tweens stand in for the smoothed angles that Pitch and Yaw return.
 */
#include "input/cameras/TPSCamera.h"

#include <algorithm>

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "input/cameras/CameraLimit.h"

namespace Tarvo::Framework {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// The shorter way by clamp01(factor x dt).
void StepAngle(LerpSmoothingAngle& s, float factor) {
  // At factor 5 and a 0.1 s frame half the remaining way is covered: from 350 toward 10 the
  // difference is +20, so 360 is set. The clamp keeps a long frame from overshooting, since 0.3 s
  // would otherwise give 1.5 times the way.
  s.SetCurrent(s.Current() + Engine::Mathf::DeltaAngle(s.Current(), s.Target()) * Clamp01(factor * Engine::Time::deltaTime()));
}
}  // namespace

std::shared_ptr<TPSCamera::TPSMode> TPSCamera::TPSMode::Clone() const {
  auto copy = std::make_shared<TPSMode>(*this);
  copy->Name = Name + "_Clone";
  return copy;
}

// Gives OnEnable a mode to pick. It has no Target yet, so Ready stays false until one is assigned.
TPSCamera::TPSCamera() { Modes.push_back(std::make_shared<TPSMode>()); }

void TPSCamera::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Camera = Engine::Ref<Engine::Camera>(gameObject().GetComponent<Engine::Camera>());
  if (!_Camera) Engine::Log::Error("TPSCamera needs a Camera component on '" + gameObject().Name() + "'");
  _Limits.clear();
  for (CameraLimit* l : gameObject().GetComponents<CameraLimit>()) _Limits.emplace_back(l);
}

void TPSCamera::OnEnable() {
  DynamicBehaviour::OnEnable();
  // Picks the first mode when none is selected; a later enable keeps the current one.
  if (!_CurrentMode && !Modes.empty()) _CurrentMode = Modes.front();
  if (!_CurrentMode) {
    if (!_Warned) Engine::Log::Warning("TPSCamera on '" + gameObject().Name() + "' has no mode to use");
    _Warned = true;
    return;
  }
  Engine::Camera* camera = _Camera.Get();
  if (camera == nullptr) return;
  _PreModePosition = transform().position();
  _PreModeRotation = transform().rotation();
  _PreModeFieldOfView = camera->FieldOfView;
  _FieldOfView.Reset(camera->FieldOfView);
  _Yaw.Reset(GetTargetRotation());
  _Pitch.Reset(-MathHelper::VerticalAngle(transform().forward()));
  _ChangeModeTW.Begin(std::max(_CurrentMode->ChangeTime, 0.0f));
}

bool TPSCamera::Ready() const {
  return _Camera.Get() != nullptr && _CurrentMode && _CurrentMode->Target.Get() != nullptr;
}

void TPSCamera::ChangeMode(std::shared_ptr<TPSMode> mode, float duration, bool resetAim) {
  // Asking for the mode already in use changes nothing, not even IsAim when resetAim is true.
  if (!mode || mode == _CurrentMode) return;
  if (resetAim) IsAim = false;
  // Starting from the present pose lets a change made in the middle of a blend continue from where
  // the camera stands.
  _PreModePosition = transform().position();
  _PreModeRotation = transform().rotation();
  if (_CurrentMode) {
    _PreModeFieldOfView = _FieldOfView.Current();
    _ChangeModeTW.Begin(std::max(duration, 0.0f));
  } else {
    _ChangeModeTW.End();
  }
  _CurrentMode = std::move(mode);
  // Called after the assignment, so an override sees the new mode through SelectedMode.
  OnSelectedModeChanged();
}

void TPSCamera::ChangeMode(std::shared_ptr<TPSMode> mode, bool resetAim) {
  if (!mode) return;
  // Read before the call, because the pointer is moved into the argument there and must not be
  // read afterwards.
  const float duration = mode->ChangeTime;
  ChangeMode(std::move(mode), duration, resetAim);
}

void TPSCamera::SetSelectedMode(std::shared_ptr<TPSMode> mode) {
  if (mode) ChangeMode(mode, mode->ChangeTime, false);
}

float TPSCamera::Pitch() const { return _ResetPitchTW.IsEnabled() ? _ResetPitchTW.Value() : _Pitch.Current(); }

void TPSCamera::SetPitch(float pitch) {
  // Pointer input is dropped while a reset runs, so the value the reset leads to stays in place.
  if (!_CurrentMode || _ResetPitchTW.IsEnabledButNotOver()) return;
  // std::clamp requires MinPitch to be no greater than MaxPitch. With the defaults, 95 becomes 80.
  const float v = std::clamp(pitch, _CurrentMode->MinPitch, _CurrentMode->MaxPitch);
  if (_CurrentMode->Smooth) _Pitch.SetTarget(v);
  else _Pitch.Reset(v);
}

float TPSCamera::Yaw() const { return _ResetYawTW.IsEnabled() ? _ResetYawTW.Value() : _Yaw.Current(); }

void TPSCamera::SetYaw(float yaw) {
  if (!_CurrentMode || _ResetYawTW.IsEnabledButNotOver()) return;
  const float v = MathHelper::ClampAngle180(yaw);
  if (_CurrentMode->Smooth) _Yaw.SetTarget(v);
  else _Yaw.Reset(v);
}

void TPSCamera::ResetPitch(float duration, float pitch) {
  _ResetPitchTW.SmoothStep = true;
  // Begin must read the current pitch before the Reset below overwrites it; the other way round
  // the tween would run from the final value to itself.
  _ResetPitchTW.Begin(_Pitch.Current(), pitch, duration);
  _Pitch.Reset(pitch);
}

void TPSCamera::ResetYaw(float duration, float yaw) {
  _ResetYawTW.SmoothStep = true;
  _ResetYawTW.Begin(_Yaw.Current(), yaw, duration);
  _Yaw.Reset(yaw);
}

Vector3 TPSCamera::ConvertToTargetSpace(const Vector3& direction) {
  if (!_CurrentMode || _CurrentMode->Target.Get() == nullptr) return direction;
  return transform().TransformDirection(direction);
}

float TPSCamera::GetDeltaX() { return Engine::Input::GetAxis("Mouse X"); }
float TPSCamera::GetDeltaY() { return Engine::Input::GetAxis("Mouse Y"); }

// Needs a current mode, and steps the smoother at every call, so a second call in a frame would
// ease twice as far. FieldOfView works the same way.
float TPSCamera::Offset() {
  _Offset.SetTarget(IsAim ? _CurrentMode->AimOffset : _CurrentMode->Offset);
  return _Offset.Update(AimSmoothing);
}

float TPSCamera::FieldOfView() {
  _FieldOfView.SetTarget(IsAim ? _CurrentMode->AimFieldOfView : _CurrentMode->FieldOfView);
  StepAngle(_FieldOfView, AimSmoothing);
  return _FieldOfView.Current();
}

void TPSCamera::RotateTarget(float deltaRotation) {
  if (!_CurrentMode) return;
  Engine::Transform* target = _CurrentMode->Target.Get();
  if (target == nullptr) return;
  target->Rotate(Vector3(0, deltaRotation, 0), Engine::Space::Self);
  Vector3 e = target->localEulerAngles();
  e.y = MathHelper::ClampAngle180(e.y);
  target->SetLocalEulerAngles(e);
}

float TPSCamera::GetTargetRotation() {
  if (!_CurrentMode) return 0;
  const Engine::Transform* target = _CurrentMode->Target.Get();
  return target == nullptr ? 0 : MathHelper::ClampAngle180(target->eulerAngles().y);
}

void TPSCamera::Update() {
  DynamicBehaviour::Update();
  // Smoothing steps before the new input is read, so a goal set below starts to act in the next
  // frame.
  if (_CurrentMode && _CurrentMode->Smooth) {
    StepAngle(_Yaw, _CurrentMode->RotationSmoothing);
    StepAngle(_Pitch, _CurrentMode->RotationSmoothing);
  }
  // Ending the tween hands Pitch back to _Pitch, which ResetPitch has already set to the final
  // value, so nothing jumps.
  if (_ResetPitchTW.IsEnabledAndOver()) _ResetPitchTW.End();
  if (_ResetYawTW.IsEnabledAndOver()) _ResetYawTW.End();
  if (!Ready()) return;
  if (_ChangeModeTW.IsEnabledAndOver()) {
    _PreModePosition = transform().position();
    _PreModeRotation = transform().rotation();
    _ChangeModeTW.End();
  }
  const float dx = GetDeltaX(), dy = GetDeltaY();
  RotateTarget(dx * (InvertX ? -1.0f : 1.0f) * _CurrentMode->RotationSpeedX);
  // Builds on the goal rather than the eased value, so quick movements add up. With InvertY off, a
  // dy of 2 at speed 3 lowers the goal by 6.
  SetPitch(_Pitch.Target() + dy * (InvertY ? 1.0f : -1.0f) * _CurrentMode->RotationSpeedY);
  // Must follow RotateTarget, so that the heading includes this frame's turn.
  SetYaw(GetTargetRotation());
}

void TPSCamera::AfterFrame() {
  if (!enabled() || !Ready()) return;
  Engine::Camera& camera = *_Camera;
  const Quaternion rotation = Quaternion::Euler(Pitch(), Yaw(), 0);
  float s = 1, p = 1;
  if (_ChangeModeTW.IsEnabled()) {
    // A change time of 0 counts as finished at once, which also avoids dividing by zero.
    p = _ChangeModeTW.Length() <= 0 ? 1.0f : Clamp01(_ChangeModeTW.ElapsedTime() / _ChangeModeTW.Length());
    transform().SetRotation(Quaternion::Lerp(_PreModeRotation, rotation, p));
    // Smoothstep weight for the field of view: p = 0.25 gives about 0.156, so a blend from 60 to
    // 40 stands near 56.9. The rotation above uses the plain p.
    s = 3 * p * p - 2 * p * p * p;
    camera.FieldOfView = _PreModeFieldOfView * (1 - s) + FieldOfView() * s;
  } else {
    transform().SetRotation(rotation);
    camera.FieldOfView = FieldOfView();
  }
  // The transform has just been turned, and ConvertToTargetSpace by default turns the offset by
  // that rotation, so this cannot move above the branch.
  const Vector3 t = _CurrentMode->Target->position() + ConvertToTargetSpace(_CurrentMode->TargetOffset);
  Vector3 position = t - rotation * Vector3(0, 0, Offset());
  if (!_Limits.empty() && _PreviousPosition) {
    for (const auto& l : _Limits) {
      if (CameraLimit* limit = l.Get()) limit->ApplyLimit(position, *_PreviousPosition);
    }
  }
  // Keeps the limited but unblended position, so the limits compare like with like during a mode
  // change.
  _PreviousPosition = position;
  if (_ChangeModeTW.IsEnabled()) {
    transform().SetPosition(MathHelper::SmoothStep(_PreModePosition, position, p));
  } else {
    transform().SetPosition(position);
  }
}

}  // namespace Tarvo::Framework

/*
 * Runs a camera shake as a timed swing that touches the camera only while it renders. Shake
 * accepts a request, sets the distance factor, starts the timers and enables the receiver; Update
 * advances the swing through Tick and switches the receiver off when the time is over. OnPreRender
 * saves the camera's pose, applies the current offset and roll and raises Shaked, and OnPostRender
 * puts the pose back, so the offsets do not build up from frame to frame. CameraShake adds a
 * static broadcast that reaches the subscribed receivers.
 */
#include "input/shake/CameraShake.h"

#include <cmath>

#include "base/components/GamePause.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace Tarvo::Framework {

// ---- ShakeReceiver ----------------------------------------------------------

void ShakeReceiver::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Camera = GetComponent<Engine::Camera>();
}

void ShakeReceiver::OnEnable() {
  DynamicBehaviour::OnEnable();
  Hook();
}

void ShakeReceiver::OnDisable() {
  Unhook();
  DynamicBehaviour::OnDisable();
}

void ShakeReceiver::OnDestroy() {
  Unhook();
  DynamicBehaviour::OnDestroy();
}

void ShakeReceiver::Hook() {
  if (!_Camera) _Camera = GetComponent<Engine::Camera>();
  Engine::Camera* camera = _Camera.Get();
  if (camera == nullptr || _HookedCamera.Get() == camera) return;
  camera->PreRender.Add(this, &ShakeReceiver::OnPreRender);
  camera->PostRender.Add(this, &ShakeReceiver::OnPostRender);
  _HookedCamera = camera;
}

void ShakeReceiver::Unhook() {
  // Switched off between the two notices (a Shaked handler calling ForceStop):
  // the camera gets its own pose back now, not never.
  Restore();
  if (Engine::Camera* camera = _HookedCamera.Get()) {
    camera->PreRender.Remove(this, &ShakeReceiver::OnPreRender);
    camera->PostRender.Remove(this, &ShakeReceiver::OnPostRender);
  }
  // Cleared last, because Restore finds the camera through this reference.
  _HookedCamera.Reset();
}

void ShakeReceiver::Shake(std::shared_ptr<CameraShakeParams> shakeInfo, const Engine::Vector3& sourceOfShake) {
  if (!shakeInfo) throw Engine::ArgumentNullException("shakeInfo");
  // While a shake runs, a request of lower Priority is dropped; an equal or higher one takes its
  // place.
  if (_Params && _ShakeTimeTW.IsEnabledButNotOver() && shakeInfo->Priority < _Params->Priority) return;
  // Thrown before _Params changes, so a refused request leaves a running shake as it was.
  if (shakeInfo->Directions.empty()) throw Engine::ArgumentException("Invalid CameraShakeParams\nParameter name: Directions");
  _Params = std::move(shakeInfo);
  CameraShakeParams& params = *_Params;
  params.Validate();
  if (!RelativeTo) RelativeTo = &transform();
  _DistanceFactor = 1.0f;
  if (params.ByDistance) {
    const float d = Engine::Vector3::Distance(RelativeTo->position(), sourceOfShake);
    if (d >= params.Range) {
      _DistanceFactor = 0.0f;
      return;
    }
    // Fades in a straight line: at distance 5 with Range 20 the factor is 1 - 0.25 = 0.75.
    _DistanceFactor = 1.0f - Engine::Mathf::Clamp(d / params.Range, 0.0f, 1.0f);
  }
  if (_DistanceFactor <= 0.0f) return;
  _ShakeTimeTW.Begin(params.Duration, RealTime);
  // Both start at -1, so the first Tick steps to direction 0 and begins a new swing, and the
  // zero-length timer lets it happen without a wait.
  _CurrentDirectionIndex = -1;
  _FrequencyCounter = -1;
  _FrequencyTW.Begin(0.0f, false);
  SetEnabled(true);
}

void ShakeReceiver::ForceStop() {
  _ShakeTimeTW.End();
  SetEnabled(false);
  _Params.reset();
  _DeltaPosition.Begin(Engine::Vector3(), 0.0f, RealTime);
  _DeltaRoll.Begin(0.0f, 0.0f, RealTime);
}

void ShakeReceiver::OnCameraShake(Engine::Object* sender, const CameraShakeEventArgs& args) {
  if (!_Disable) Shake(args.Shake, args.Source);
}

void ShakeReceiver::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused) return;
  if (!_ShakeTimeTW.IsEnabled()) {
    // Left enabled in the scene with nothing to do: idle receivers cost nothing.
    SetEnabled(false);
    return;
  }
  if (_ShakeTimeTW.IsOver()) {
    _ShakeTimeTW.End();
    SetEnabled(false);
    _Params.reset();
    return;
  }
  if (_FrequencyTW.IsEnabledAndOver()) Tick();
}

void ShakeReceiver::Tick() {
  if (!_Params) return;
  const CameraShakeParams& params = *_Params;
  const int count = static_cast<int>(params.Directions.size());
  // read is the phase to run now, while the counter already names the next. With Frequency 0.2 the
  // phases last 0.05, 0.1 and 0.05 seconds, together one full swing.
  const int read = _FrequencyCounter++;
  float length = 0.0f;
  Engine::Vector3 offset;
  float roll = 0.0f;
  switch (read) {
    case -1:  // a quarter out along the next direction
      length = params.Frequency * 0.25f;
      // Directions take turns, one per full swing: with three of them the index goes 0, 1, 2, 0.
      _CurrentDirectionIndex = count > 0 ? (_CurrentDirectionIndex + 1) % count : -1;
      if (_CurrentDirectionIndex >= 0) offset = params.Directions[_CurrentDirectionIndex];
      roll = params.Roll;
      break;
    case 0:  // a half across to the opposite side
      length = params.Frequency * 0.5f;
      if (_CurrentDirectionIndex >= 0 && _CurrentDirectionIndex < count) offset = -params.Directions[_CurrentDirectionIndex];
      roll = -params.Roll;
      break;
    case 1:  // a quarter back to rest
      length = params.Frequency * 0.25f;
      _FrequencyCounter = -1;
      break;
    default:
      _FrequencyCounter = -1;
      return;
  }
  _FrequencyTW.Begin(length, false);
  _DeltaPosition.Begin(offset, length, RealTime);
  _DeltaRoll.Begin(roll, length, RealTime);
}

void ShakeReceiver::OnPreRender(Engine::Camera& camera) {
  if (GamePause::Paused || !_Params || !isActiveAndEnabled()) return;
  Engine::Transform& t = camera.transform();
  _SavedPosition = t.localPosition();
  _SavedRotation = t.localRotation();
  // Set before Shaked is raised: a handler may disable the receiver, and Unhook then restores the
  // pose only if this is set.
  _Applied = true;
  const CameraShakeParams& params = *_Params;
  const float p = _ShakeTimeTW.IsEnabled() ? _ShakeTimeTW.Percent() : 0.0f;
  // Stretches the curve over the shake's duration whatever its last key time: with the last key at
  // 2 and a quarter of the time gone, the curve is read at 0.5.
  const float lastKey = params.Intensity.length() > 0 ? params.Intensity.keys().back().time : 0.0f;
  const float k = params.Intensity.Evaluate(lastKey * p) * _DistanceFactor;
  // The swing is kept in the camera's own axes and turned to world space here, so handlers of
  // Shaked receive a world offset already scaled by intensity and distance.
  const Engine::Vector3 offset = t.TransformDirection(_DeltaPosition.Value()) * k;
  t.SetPosition(t.position() + offset);
  float angle = 0.0f;
  if (params.Roll > 0.0f) {
    angle = k * _DeltaRoll.Value();
    t.SetRotation(Engine::Quaternion::AngleAxis(angle, t.forward()) * t.rotation());
  }
  OnShaked(offset, angle);
}

void ShakeReceiver::OnPostRender(Engine::Camera&) { Restore(); }

void ShakeReceiver::Restore() {
  // Makes a second call harmless, such as OnPostRender after Unhook has already restored.
  if (!_Applied) return;
  _Applied = false;
  Engine::Camera* camera = _HookedCamera.Get();
  if (camera == nullptr) return;
  Engine::Transform& t = camera->transform();
  t.SetLocalPosition(_SavedPosition);
  t.SetLocalRotation(_SavedRotation);
}

void ShakeReceiver::OnShaked(const Engine::Vector3& deltaPosition, float rollAngle) {
  if (!Shaked.Empty()) Shaked.Raise(deltaPosition, rollAngle);
}

// ---- CameraShake ------------------------------------------------------------

CameraShakeEvent CameraShake::ShakeAll;

void CameraShake::RaiseShakeAll(Engine::Object* sender, std::shared_ptr<CameraShakeParams> info,
                                const Engine::Vector3& source) {
  if (ShakeAll.Empty()) return;
  const CameraShakeEventArgs args(std::move(info), source);
  ShakeAll.Raise(sender, args);
}

void CameraShake::Start() {
  ShakeReceiver::Start();
  // A second subscription would answer each broadcast twice.
  if (_Subscribed) return;
  ShakeAll.Add(this, &ShakeReceiver::OnCameraShake);
  _Subscribed = true;
}

void CameraShake::UnhookEvents() {
  ShakeReceiver::UnhookEvents();
  if (!_Subscribed) return;
  ShakeAll.Remove(this, &ShakeReceiver::OnCameraShake);
  _Subscribed = false;
}

}  // namespace Tarvo::Framework

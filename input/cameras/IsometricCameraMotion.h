// IsometricCameraMotion: animates seven settings of the IsometricCamera on the
// same object (yaw, pitch, field of view, preview, both zooms, custom offset),
// each with its own timed tween, so motions run side by side and a new request
// restarts only its own setting. It switches itself off when no tween runs.
// Angles move at a constant rate the shorter way and are written unwrapped.
// Without an IsometricCamera its creation fails with MissingComponentException
// "IsometricCamera missed" and it stays inert.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "base/values/Lerp.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {

class IsometricCamera;

// A component that needs a sibling was created without it.
class MissingComponentException : public Engine::Exception {
 public:
  using Engine::Exception::Exception;
};

class IsometricCameraMotion : public DynamicBehaviour {
 public:
  IsometricCamera* Camera() const { return _Camera.Get(); }
  bool SmoothStep = true;

  void MotionAroundAngle(float finalAroundAngle, float motionTime);
  void MotionLookAngle(float finalLookAngle, float motionTime);
  // The final value is wrapped into [0, 180] first.
  void MotionFov(float finalFov, float motionTime);
  void MotionPreview(float finalPreview, float motionTime);
  void MotionZoomIn(float finalZoomIn, float motionTime);
  void MotionZoomOut(float finalZoomOut, float motionTime);
  void MotionCustomOffset(const Engine::Vector3& finalCustomOffset, float motionTime);

 protected:
  void GetReferences() override;
  void Update() override;

 private:
  template <class Tween, class T>
  void Request(Tween& tween, const T& from, const T& to, float motionTime, bool smooth);

  Engine::Ref<IsometricCamera> _Camera;
  LerpAngle _AroundAngle;
  LerpAngle _LookAngle;
  LerpAngle _Fov;
  Lerp _Preview;
  Lerp _ZoomIn;
  Lerp _ZoomOut;
  Lerp3 _CustomOffset;
};

}  // namespace Tarvo::Framework

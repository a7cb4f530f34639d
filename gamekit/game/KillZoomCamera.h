// KillZoomCamera: the short cinematic of an orbiting camera when something
// dies. StartMotion swings the orbit's look point to the victim over
// ZoomDuration (real time) while pitch and yaw ease towards the victim and the
// field of view narrows to ZoomFov in 0.5 s; a slow-motion request freezes the
// game for the zoom and then runs it at TimeScale for SlowDuration, during which
// the pitch eases to FinalPitch; then EndMotion. After that it keeps following
// the victim (and circling it by AroundSpeed and RadiusSpeed) until game code
// disables it. Broadcast camera shakes are ignored while the motion runs.
// Errors: StartMotion without a target is an ArgumentNullException; without an
// OrbitCamera on its object it logs an error and starts nothing. Before its
// first StartMotion the step does nothing. A victim destroyed mid-motion leaves
// the look point where it was; the motion still ends on time.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "base/values/Lerp.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework {
class OrbitCamera;
}

namespace Tarvo::Game {

class KillZoomCamera : public Framework::DynamicBehaviour {
 public:
  float ZoomDuration = 2.0f;
  float ZoomPitch = 20.0f;
  float ZoomFov = 45.0f;
  float SlowDuration = 5.0f;
  float TimeScale = 0.3f;
  float FinalPitch = 25.0f;
  float AroundSpeed = 0.0f;
  float RadiusSpeed = 0.0f;

  static inline bool IsMotionEnable = false;

  virtual void StartMotion(Engine::Transform* target, float radius, float deltaAroundAngle);
  virtual void EndMotion();
  // The look point the orbit camera follows ("CameraTarget"); none before the first motion.
  Engine::Transform* MovingTarget() const { return _MovingTarget.Get(); }

 protected:
  void GetReferences() override;
  void Update() override;

 private:
  void SetShakeDisabled(bool disabled);

  Framework::TimeWatch _SlowTW;
  Engine::Ref<Engine::Camera> _Camera;
  Engine::Ref<Framework::OrbitCamera> _OrbitCamera;
  Framework::Lerp3 _TargetPosition;
  Framework::Lerp _Fov;
  Framework::LerpAngle _Pitch;
  Framework::LerpAngle _Around;
  Engine::Ref<Engine::Transform> _Target;
  Engine::Ref<Engine::Transform> _MovingTarget;
  Engine::Vector3 _LastTargetPosition;
  bool _Started = false;
};

}  // namespace Tarvo::Game

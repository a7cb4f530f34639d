// The camera triggers: an entry retunes the isometric cameras (IsoCameraTrigger,
// IsometricCameraTrigger: fields at once; IsometricCameraMotionTrigger: glides
// over MotionTime) or hands the limit-plane singleton its own list of planes. The
// camera is taken, when unset, from the main camera's object, else from the
// first enabled camera that carries one. Each class remembers the last trigger
// it applied (weakly: a trigger that was destroyed, as by a scene load, is
// never mistaken for a new one), so re-entering it applies nothing until
// another trigger of the class was entered. Without a camera the entry logs
// "Miisin reference to IsometricCameraMotion" and does not count.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "input/cameras/CameraLimit.h"
#include "input/triggers/Trigger.h"

namespace Tarvo::Framework {
class IsoCamera;
class IsometricCamera;
class IsometricCameraMotion;
}  // namespace Tarvo::Framework

namespace Tarvo::Framework::Triggers {

class CameraLimitPlaneTrigger : public Trigger {
 public:
  // Handed to the camera as it stands (shared, not copied).
  std::shared_ptr<LimitPlanes> Limits = std::make_shared<LimitPlanes>();

 protected:
  bool OnEnter(Engine::Collider& other) override;
};

class IsoCameraTrigger : public Trigger {
 public:
  Engine::Ref<IsoCamera> Camera;
  float Damping = 2.0f;
  float Fov = 60.0f;
  float AroundAngle = 0.0f;
  float LookAngle = 0.0f;
  float Preview = 0.0f;
  float ZoomIn = 8.0f;
  float ZoomOut = 16.0f;
  Engine::Vector3 CustomOffset;
  float MaxOffset = 6.0f;

  virtual void Apply();
  static IsoCameraTrigger* LastTrigger() { return _LastTrigger.Get(); }

 protected:
  void Awake() override;
  bool OnEnter(Engine::Collider& other) override;

 private:
  static inline Engine::Ref<IsoCameraTrigger> _LastTrigger;
  friend void ResetCameraTriggersForTests();
};

class IsometricCameraTrigger : public Trigger {
 public:
  Engine::Ref<IsometricCamera> Camera;
  float Damping = 2.0f;
  float OffsetDamping = 1.0f;
  float ZoomDamping = 3.0f;
  float MaxOffset = 6.0f;
  bool FastTarget = false;

  void Apply();
  static IsometricCameraTrigger* LastTrigger() { return _LastTrigger.Get(); }

 protected:
  void Awake() override;
  bool OnEnter(Engine::Collider& other) override;

 private:
  static inline Engine::Ref<IsometricCameraTrigger> _LastTrigger;
  friend void ResetCameraTriggersForTests();
};

class IsometricCameraMotionTrigger : public Trigger {
 public:
  Engine::Ref<IsometricCameraMotion> Motion;
  float Fov = 60.0f;
  float AroundAngle = 0.0f;
  float LookAngle = 0.0f;
  float Preview = 2.0f;
  float ZoomIn = 8.0f;
  float ZoomOut = 16.0f;
  Engine::Vector3 CustomOffset;
  float MotionTime = 0.5f;

  void Apply(bool fast);
  static IsometricCameraMotionTrigger* LastTrigger() { return _LastTrigger.Get(); }

 protected:
  void Awake() override;
  bool OnEnter(Engine::Collider& other) override;

 private:
  static inline Engine::Ref<IsometricCameraMotionTrigger> _LastTrigger;
  friend void ResetCameraTriggersForTests();
};

void ResetCameraTriggersForTests();

}  // namespace Tarvo::Framework::Triggers

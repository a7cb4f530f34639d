// IsometricCamera and IsoCamera: top-down follow cameras of action scenes. They
// look down at Target from a yaw (AroundAngle / Around) and a pitch below the
// horizontal (LookAngle / Look) at a zoom distance and ease after it, after all
// frame steps. Every frame the pointer becomes a ray: RaycastWorldPosition is
// what it hits (the far clip point on a miss), CursorPlanePosition where it
// meets the horizontal plane CursorPlaneHeight below the target. A point of
// interest pulls the view toward it (at most MaxOffset) and zooms out; the
// preview pushes the view toward the pointer's side of the screen while the
// pull is shorter than the preview size. The CameraLimits on the object
// correct the position once a previous one is known (not right after a target
// change). Nothing but the pointer position is read while the game is paused.
// IsoCamera eases everything with Damping, angles and field of view included,
// and always clamps the lag. Without a camera component (an error, logged) the
// rig stays idle; a zoom of 0 keeps the camera's rotation.
#pragma once

#include <optional>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/Smoothing.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Tarvo::Framework {

class CameraLimit;

// What both rigs share: references, the pointer ray and the cursor points.
class IsoRigBase : public DynamicBehaviour {
 public:
  Engine::Ref<Engine::Transform> Target;
  float Damping = 2;
  float ZoomIn = 8;
  float ZoomOut = 16;
  float MaxOffset = 6;
  float Fov = 60;
  float CursorPlaneHeight = 0;
  int WorldRayastLayerMask = 0;
  bool IgnoreTimeScale = false;
  Engine::Vector3 CustomOffset;
  std::optional<Engine::Vector3> PointOfInterest;
  bool IgnoreCustomOffset = false;

  Engine::Vector3 CursorScreenPosition() const { return _CursorScreenPosition; }
  Engine::Vector3 CursorPlanePosition() const { return _CursorPlanePosition; }
  Engine::Vector3 RaycastWorldPosition() const { return _RaycastWorldPosition; }
  Engine::Vector3 ScreenForward() const { return _ScreenForward; }
  Engine::Vector3 ScreenRight() const { return _ScreenRight; }
  Engine::Camera* Camera() const { return _Camera.Get(); }
  const Engine::Ray& CursorScreenRay() const { return _CursorScreenRay; }
  const Engine::Quaternion& ScreenSpace() const { return _ScreenMovementSpace; }

  void FastUpdate() { UpdateCamera(true); }
  // The engine's plane cast; the zero vector and false when they do not meet.
  static bool PlaneRayIntersection(const Engine::Plane& plane, const Engine::Ray& ray, Engine::Vector3& intersectPosition);

 protected:
  void Awake() override;
  void GetReferences() override;
  void Update() override;
  virtual void AfterFrame() = 0;
  virtual Engine::Vector3 HandleMousePosition();
  virtual void UpdateCamera(bool fast) = 0;

  // The shared placement from step 4 on, given the preview size, the easing
  // factors, the zoom and the angles to use.
  void Place(bool fast, float preview, float offsetDamping, bool clampLag, float fov);
  void PullTowardInterest();
  float Dt() const;
  void SetScreenSpace(float around, float look, float zoom);

  std::vector<Engine::Ref<CameraLimit>> _Limits;
  Engine::Ref<Engine::Camera> _Camera;
  Engine::Ref<Engine::Transform> _PreTarget;
  Engine::Quaternion _ScreenMovementSpace;
  Engine::Plane _MovementPlane{Engine::Vector3(0, 1, 0), 0.0f};
  std::optional<Engine::Vector3> _PrePosition;
  Engine::Vector3 _Offset;
  Engine::Vector3 _SomeOFOffsets;
  float _LengthOffset = 0;
  float _ZDistace = 0;
  float _YDistace = 0;
  bool _FastTargetClamp = false;

 private:
  void LateUpdate() override { AfterFrame(); }
  Engine::Vector3 _CursorScreenPosition, _CursorPlanePosition, _RaycastWorldPosition;
  Engine::Vector3 _ScreenForward{0, 0, 1}, _ScreenRight{1, 0, 0};
  Engine::Ray _CursorScreenRay;
};

class IsometricCamera : public IsoRigBase {
 public:
  float OffsetDamping = 1;
  float ZoomDamping = 3;
  float CameraPreview = 2;
  float AroundAngle = 0;
  float LookAngle = 45;
  bool FastTarget = false;
  float Zoom() const { return _Zoom; }

 protected:
  void Awake() override;
  void Start() override;
  void AfterFrame() override;
  void UpdateCamera(bool fast) override;

 private:
  void UpdateScreenSpace();
  float _Zoom = 0;
  float _PreAroundAngle = 0, _PreZoom = -1, _PreLookAngle = 0;
};

class IsoCamera : public IsoRigBase {
 public:
  float Preview = 0;
  float Around = 0;
  float Look = 45;
  float Zoom() const { return _Zoom.Current(); }

 protected:
  void Start() override;
  void AfterFrame() override;
  void UpdateCamera(bool fast) override;

 private:
  LerpSmoothing _Zoom;
  LerpSmoothingAngle _Around;
  LerpSmoothingAngle _Look;
  LerpSmoothing _Fov;
};

}  // namespace Tarvo::Framework

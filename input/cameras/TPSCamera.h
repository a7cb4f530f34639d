// TPSCamera: a third-person camera behind a target, looking over it. Horizontal
// pointer movement turns the target about its up axis and the camera's yaw
// follows the target's heading; vertical movement tilts the pitch within the
// mode's limits. Modes carry target, offsets, limits, speeds and field of view;
// selecting one blends pose and field of view over its change time, and every
// enable blends from where the camera stands. Aiming eases distance and field
// of view to the mode's aim values. The CameraLimits on its object correct the
// position once a previous one is known. Without a camera component (an error,
// logged once) or without any mode (a warning, once) it stays idle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/Lerp.h"
#include "base/values/Smoothing.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Tarvo::Framework {

class CameraLimit;

class TPSCamera : public DynamicBehaviour {
 public:
  struct TPSMode {
    std::string Name = "Default";
    bool Smooth = true;
    float RotationSmoothing = 4;
    float MinPitch = -80;
    float MaxPitch = 80;
    float MinYaw = -3.4028235e38f;
    float MaxYaw = 3.4028235e38f;
    Engine::Ref<Engine::Transform> Target;
    Engine::Vector3 TargetOffset{0, 1, 0};
    float Offset = 1.5f;
    float RotationSpeedX = 3;
    float RotationSpeedY = 3;
    float FieldOfView = 60;
    float ChangeTime = 0.5f;
    float AimOffset = 0.5f;
    float AimFieldOfView = 45;

    std::shared_ptr<TPSMode> Clone() const;
  };

  TPSCamera();

  float AimSmoothing = 5;
  std::vector<std::shared_ptr<TPSMode>> Modes;
  bool IsAim = false;
  bool InvertY = false;
  bool InvertX = false;

  void ChangeMode(std::shared_ptr<TPSMode> mode, float duration, bool resetAim = false);
  void ChangeMode(std::shared_ptr<TPSMode> mode, bool resetAim = false);
  const std::shared_ptr<TPSMode>& SelectedMode() const { return _CurrentMode; }
  void SetSelectedMode(std::shared_ptr<TPSMode> mode);
  float Pitch() const;
  void SetPitch(float pitch);
  float Yaw() const;
  void SetYaw(float yaw);
  void ResetPitch(float duration, float pitch = 0);
  void ResetYaw(float duration, float yaw = 0);

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;

  virtual void OnSelectedModeChanged() {}
  virtual Engine::Vector3 ConvertToTargetSpace(const Engine::Vector3& direction);
  virtual float GetDeltaX();
  virtual float GetDeltaY();
  virtual float Offset();
  virtual float FieldOfView();
  virtual void AfterFrame();
  virtual void RotateTarget(float deltaRotation);
  virtual float GetTargetRotation();

 private:
  void LateUpdate() override { AfterFrame(); }
  bool Ready() const;

  std::shared_ptr<TPSMode> _CurrentMode;
  TimeWatch _ChangeModeTW;
  Engine::Ref<Engine::Camera> _Camera;
  std::vector<Engine::Ref<CameraLimit>> _Limits;
  Lerp _ResetPitchTW;
  LerpSmoothingAngle _Pitch;
  Lerp _ResetYawTW;
  LerpSmoothingAngle _Yaw;
  LerpSmoothing _Offset;
  LerpSmoothingAngle _FieldOfView;
  Engine::Vector3 _PreModePosition;
  Engine::Quaternion _PreModeRotation;
  float _PreModeFieldOfView = 60;
  std::optional<Engine::Vector3> _PreviousPosition;
  bool _Warned = false;
};

}  // namespace Tarvo::Framework

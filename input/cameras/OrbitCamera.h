// OrbitCamera: places its camera Radius from Target, looking at it from a yaw
// (AroundAngle) and a pitch (PitchAngle), plus Offset in the camera's turned
// frame. The shown angles and offset ease toward their targets (critically
// damped, the shorter way round for angles), after all frame steps. The first
// CameraLimit on its object, if any, limits each placement. Without a Target
// the smoothers still step and the camera stays. At start: LookAt(Target), one
// placement, then the offset jumps to Offset; the shown angles start at 0.
#pragma once

#include <limits>

#include "base/components/StaticBehaviour.h"
#include "base/values/MinMax.h"
#include "base/values/Smoothing.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {

class CameraLimit;

class OrbitCamera : public DynamicBehaviour {
 public:
  Engine::Ref<Engine::Transform> Target;
  float Radius = 2;
  MinMax AroundLimit{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  MinMax PitchLimit{0, 90};
  Engine::Vector3 Offset;
  SmoothingParameters Smoothing;

  float AroundAngle() const { return _AroundAngle.Target(); }
  float PitchAngle() const { return _PitchAngle.Target(); }
  // The shown angles, as the last placement used them.
  float ShownAroundAngle() const { return _AroundAngle.Current(); }
  float ShownPitchAngle() const { return _PitchAngle.Current(); }

  void LookAt(Engine::Transform* target);
  void Reset(float aroundAngle, float pitchAngle, bool smooth = true);
  void RotateAround(float deltaAround);
  void RotatePitch(float deltaPitch);
  void Rotate(float deltaAround, float deltaPitch);
  void Calculate(Engine::Vector3& position, Engine::Quaternion& rotation) const;

 protected:
  void GetReferences() override;
  void Start() override;

 private:
  void LateUpdate() override;
  void Place();
  void SetAroundAngle(float v) { _AroundAngle.SetTarget(Clamp(v, AroundLimit)); }
  void SetPitchAngle(float v) { _PitchAngle.SetTarget(Clamp(v, PitchLimit)); }
  static float Clamp(float v, const MinMax& m) { return v < m.Min ? m.Min : v > m.Max ? m.Max : v; }

  Engine::Ref<CameraLimit> _CameraLimit;
  Engine::Vector3 _PrePosition;
  SmoothingAngle _AroundAngle;
  SmoothingAngle _PitchAngle;
  Smoothing3 _Offset;
};

}  // namespace Tarvo::Framework

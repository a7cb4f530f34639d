// ShakeReceiver and CameraShake: a receiver on a camera's object moves the
// camera by the shake offset in the camera's pre-render notice and puts it back
// in the post-render one, so rigs that place the camera during the step never
// see the offset. Idle (no running duration) the receiver is disabled and
// subscribed to neither notice; an accepted request enables it, the shake's end
// or ForceStop disables it. The post-render notice restores only a pose that the
// same render's pre-render moved; disabling or destroying the receiver between
// the two restores at once. CameraShake also answers the static broadcast
// ShakeAll (from its start hook on) unless Disable is set.
// Errors: a null request is ArgumentNullException; a request without directions
// is ArgumentException "Invalid CameraShakeParams" and changes nothing.
#pragma once

#include <memory>

#include "base/components/StaticBehaviour.h"
#include "base/values/Lerp.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "input/shake/CameraShakeParams.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework {

class ShakeReceiver : public DynamicBehaviour {
 public:
  // Empty at the first accepted request: the receiver's own transform.
  Engine::Ref<Engine::Transform> RelativeTo;
  bool RealTime = true;
  // (deltaPosition in world axes, rollAngle in degrees), each time a shake is applied.
  Engine::Event<const Engine::Vector3&, float> Shaked;

  bool Disable() const { return _Disable; }
  void SetDisable(bool disable) { _Disable = disable; }

  virtual void Shake(std::shared_ptr<CameraShakeParams> shakeInfo, const Engine::Vector3& sourceOfShake);
  void ForceStop();
  void OnCameraShake(Engine::Object* sender, const CameraShakeEventArgs& args);

  // The held request; null while idle.
  const std::shared_ptr<CameraShakeParams>& Params() const { return _Params; }
  float DistanceFactor() const { return _DistanceFactor; }
  int CurrentDirectionIndex() const { return _CurrentDirectionIndex; }

 protected:
  void GetReferences() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  virtual void OnShaked(const Engine::Vector3& deltaPosition, float rollAngle);

 private:
  void Tick();
  void Hook();
  void Unhook();
  void Restore();
  void OnPreRender(Engine::Camera& camera);
  void OnPostRender(Engine::Camera& camera);

  std::shared_ptr<CameraShakeParams> _Params;
  Lerp3 _DeltaPosition;
  Lerp _DeltaRoll;
  TimeWatch _ShakeTimeTW;
  TimeWatch _FrequencyTW;
  int _FrequencyCounter = -1;
  float _DistanceFactor = 1.0f;
  int _CurrentDirectionIndex = -1;
  bool _Disable = false;
  Engine::Vector3 _SavedPosition;
  Engine::Quaternion _SavedRotation;

  Engine::Ref<Engine::Camera> _Camera;
  Engine::Ref<Engine::Camera> _HookedCamera;
  bool _Applied = false;  // the pose now differs from the saved one by a pre-render
};

class CameraShake : public ShakeReceiver {
 public:
  static CameraShakeEvent ShakeAll;
  // One event-args object per call; nothing without subscribers.
  static void RaiseShakeAll(Engine::Object* sender, std::shared_ptr<CameraShakeParams> info, const Engine::Vector3& source);

 protected:
  void Start() override;
  void UnhookEvents() override;

 private:
  bool _Subscribed = false;
};

}  // namespace Tarvo::Framework

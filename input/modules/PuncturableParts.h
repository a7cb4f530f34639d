// Puncturable vehicle parts: a PuncturableWheel is a Health that only hits of
// its PunctureHitType can damage; when it dies the tyre bursts - the chassis is
// told, an effect is spawned through the object pool, and the wheel drops.
// PuncturableChassis tilts smoothly by each burst wheel's PunctureRotation and
// is disabled again SmoothTime + 0.5 s after the last burst, so an intact
// vehicle costs no frame step. An idle chassis tilts from its pose at the
// moment of the burst, not from its pose at start.
#pragma once

#include "base/components/Health.h"
#include "base/components/StaticBehaviour.h"
#include "base/values/Smoothing.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace Tarvo::Framework::Modules::Vehicles {

class PuncturableWheel;

class PuncturableChassis : public DynamicBehaviour {
 public:
  SmoothingParameters PunctureSmoothing;

  virtual void NotifyWheelPuncture(PuncturableWheel& puncturedWheel);
  Engine::Vector3 TargetAngles() const { return _Euler.Target(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  Smoothing3 _Euler;
  TimeWatch _UpdateTW;
};

class PuncturableWheel : public Health {
 public:
  Engine::Ref<PuncturableChassis> Chassis;
  Engine::Ref<Engine::SceneObject> PuncturePrefab;
  Engine::Vector3 PuncturePrefabDirection{0.0f, 0.0f, 1.0f};
  float PunctureHeight = 0.2f;
  Engine::Vector3 PunctureRotation{2.0f, 0.0f, 2.0f};
  HitType PunctureHitType = HitType::None;

 protected:
  void Events_Hit(Engine::Object* sender, const HitEventArgs& args) override;
  void OnDie() override;
};

}  // namespace Tarvo::Framework::Modules::Vehicles

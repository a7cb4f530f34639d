// ExplosionIndicator: the base of a timed marker shown where something will explode
// (a mortar shows one at its target for the time until impact). Show starts its life
// timer and StartIndicator; every frame it follows the transform it sticks to and
// runs UpdateIndicator; at the end of its life EndIndicator, and back to the pool
// when SelfDestroy. Subclasses draw the marker in the three operations.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Tarvo::Framework::Effects {

class ExplosionIndicator : public DynamicBehaviour {
 public:
  float LifeTime = 4.0f;
  float Radius = 5.0f;
  bool RealTime = false;
  bool SelfDestroy = false;
  Engine::Vector3 StickOffset;
  bool ShowOnAwake = false;

  // Restarts when called again.
  void Show();
  // nullptr stops following.
  void StickTo(Engine::Transform* transform);
  // The part of LifeTime gone, 0 when not shown.
  float Percent() const { return _LifeTimeTW.IsEnabled() ? _LifeTimeTW.Percent() : 0.0f; }
  bool IsShown() const { return _LifeTimeTW.IsEnabled(); }

 protected:
  void Awake() override;
  void Update() override;
  virtual void StartIndicator() = 0;
  virtual void EndIndicator() = 0;
  virtual void UpdateIndicator() = 0;

 private:
  TimeWatch _LifeTimeTW;
  Engine::Ref<Engine::Transform> _StickedTransform;
};

}  // namespace Tarvo::Framework::Effects

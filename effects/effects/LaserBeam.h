// LaserBeam: casts a ray from its object along the forward axis, up to MaxLength,
// and stops at the first solid collider (triggers are passed through); EndEffect
// sits on the hit facing its normal and hides without one. Every frame the beams
// on this object and below it get the hit (or none) and the length. Frozen while
// the game is paused. However many triggers lie before the wall; no allocation per
// frame.
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Effects {

class Beam;

class LaserBeam : public DynamicBehaviour {
 public:
  static constexpr int DefaultLayerMask = 0x0FFFFFFF;  // all layers but the top four

  Engine::Ref<Engine::SceneObject> EndEffect;
  float MaxLength = 50;
  bool Collision = false;
  bool RotateEffect = true;
  int LayerMask = DefaultLayerMask;

  Engine::Vector3 HitPoint() const { return _HitPoint; }
  Engine::Vector3 HitNormal() const { return _HitNormal; }
  float HitDistance() const { return _HitDistance; }
  bool IsHit() const { return _IsHit; }
  const std::vector<Engine::Ref<Beam>>& Beams() const { return _Beams; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<Engine::Ref<Beam>> _Beams;
  Engine::Vector3 _HitPoint, _HitNormal;
  Engine::Ref<Engine::Transform> _EndEffectTransform;
  float _HitDistance = 0;
  bool _IsHit = false;
};

}  // namespace Tarvo::Framework::Effects

// TransformAnimation: a component animation that writes the sampled value into
// the scale, position or rotation (Euler degrees) of a transform, all axes or the
// named ones; the others keep their current value. Target is its own transform
// unless set.
#pragma once

#include "core/animation/ComponentAnimation.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Tarvo::Framework {

class TransformAnimation : public ComponentAnimation {
 public:
  enum class TransformAnimationComponent : int {
    Scale = 0,
    ScaleX = 1,
    ScaleY = 2,
    ScaleZ = 3,
    LocalPosition = 4,
    LocalPositionX = 5,
    LocalPositionY = 6,
    LocalPositionZ = 7,
    LocalRotation = 8,
    LocalRotationX = 9,
    LocalRotationY = 10,
    LocalRotationZ = 11,
    Position = 12,
    PositionX = 13,
    PositionY = 14,
    PositionZ = 15,
    Rotation = 16,
    RotationX = 17,
    RotationY = 18,
    RotationZ = 19,
    ScaleXY = 20,
    ScaleXZ = 21,
    ScaleYZ = 22,
  };

  TransformAnimationComponent Component = TransformAnimationComponent::Scale;
  Engine::Ref<Engine::Transform> Target;

  void SetTarget(Engine::SceneObject* target) override;

 protected:
  void Awake() override;
  EvaluateFunction GetEvaluateFunction() override;
  void EvaluateValue(float value) override;

 private:
  TransformAnimationComponent _PreComponent = TransformAnimationComponent::Scale;
};

}  // namespace Tarvo::Framework

// FollowCamera: a chase camera Distance behind Target (horizontally, along its
// eased heading) and Height above it, easing heading and height by per-second
// damping factors after all frame steps and always looking at the target.
// Nothing moves while the game is paused or without a target.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework {

class FollowCamera : public StaticBehaviour {
 public:
  Engine::Ref<Engine::Transform> Target;
  float Distance = 10;
  float Height = 5;
  float HeightDamping = 2;
  float RotationDamping = 3;
  bool IgnoreTimeScale = false;

 private:
  void LateUpdate() override;
};

}  // namespace Tarvo::Framework

// ShaderColorAnimation: a component animation that writes the sampled value into
// channels of a material's colour property ("_Color" unless set). The colour is
// read once, on the first value written, and every later value replaces the named
// channels of that first colour - never read again, not even for a new target.
// Target is the own material of the renderer on its object unless set; without a
// material nothing is written.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/animation/ComponentAnimation.h"
#include "engine/math/Color.h"

namespace Engine {
class Material;
}

namespace Tarvo::Framework {

class ShaderColorAnimation : public ComponentAnimation {
 public:
  ColorAnimationComponent Component = ColorAnimationComponent::A;
  std::shared_ptr<Engine::Material> Target;
  std::string Property = "_Color";

  // The own material of the renderer on target; nothing when it has none.
  void SetTarget(Engine::SceneObject* target) override;

 protected:
  void Awake() override;
  EvaluateFunction GetEvaluateFunction() override;
  void EvaluateValue(float value) override;

 private:
  int _ID = 0;
  std::optional<Engine::Color> _Color;
  ColorAnimationComponent _PreComponent = ColorAnimationComponent::A;
};

}  // namespace Tarvo::Framework

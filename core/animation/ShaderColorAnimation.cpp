/*
 * Turns each sampled value into a write to chosen channels of a material colour. A table gives the
 * channel mask for a component, and GetEvaluateFunction builds a function around that mask, which
 * EvaluateValue resets when the component changes or no target is set.
 */
#include "core/animation/ShaderColorAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework {

namespace {

using C = ComponentAnimation::ColorAnimationComponent;
// Single bits, so that masks combine: R | G | B is 7.
enum Channels : unsigned { R = 1, G = 2, B = 4, A = 8 };

struct Row {
  C component;
  unsigned channels;
};

// The channels each component replaces with the value.
constexpr Row kRows[] = {
    {C::R, R},       {C::G, G},         {C::B, B},     {C::A, A},     {C::RGB, R | G | B},
    {C::RGBA, R | G | B | A}, {C::RG, R | G}, {C::RB, R | B}, {C::GB, G | B},
};

}  // namespace

void ShaderColorAnimation::Awake() {
  _ID = Engine::Material::PropertyToID(Property);
  if (Target) return;
  if (auto* renderer = GetComponent<Engine::Renderer>()) Target = renderer->material();
}

void ShaderColorAnimation::SetTarget(Engine::SceneObject* target) {
  if (target == nullptr) return;
  if (auto* renderer = target->GetComponent<Engine::Renderer>()) Target = renderer->material();
}

void ShaderColorAnimation::EvaluateValue(float value) {
  if (Component != _PreComponent || !Target) ResetEvaluateFunction();
  ComponentAnimation::EvaluateValue(value);
}

ComponentAnimation::EvaluateFunction ShaderColorAnimation::GetEvaluateFunction() {
  _PreComponent = Component;
  if (!Target) return nullptr;
  // Looked up again, so a Property changed since Awake counts from the next rebuild.
  _ID = Engine::Material::PropertyToID(Property);
  for (const Row& row : kRows) {
    if (row.component != Component) continue;
    return [this, channels = row.channels](float v) {
      if (!Target) return;
      if (!_Color) _Color = Target->GetColor(_ID);
      // Changes a copy, so _Color keeps the first reading: with R | B, g and a stay as first read.
      Engine::Color c = *_Color;
      if (channels & R) c.r = v;
      if (channels & G) c.g = v;
      if (channels & B) c.b = v;
      if (channels & A) c.a = v;
      Target->SetColor(_ID, c);
    };
  }
  return nullptr;
}

}  // namespace Tarvo::Framework

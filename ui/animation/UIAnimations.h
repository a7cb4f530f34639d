// Curve animations of one property of a UI element: a canvas group's alpha, colour
// channels of a graphic, a blend between two colours, one coordinate of a UI
// rectangle. Each finds its target on its own object at creation (SetTarget picks
// another); without a target, or once it is destroyed, nothing is applied
// (RectTransformAnimation logs why at every evaluation). A changed selector takes
// effect at the next evaluation.
#pragma once

#include "core/animation/ComponentAnimation.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine::UI {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class CanvasAlphaAnimation : public ComponentAnimation {
 public:
  Engine::Ref<Engine::UI::CanvasGroup> Target;
  void SetTarget(Engine::SceneObject* target) override;

 protected:
  void Awake() override;
  EvaluateFunction GetEvaluateFunction() override;
  void EvaluateValue(float value) override;
};

class ColorAnimation : public ComponentAnimation {
 public:
  ColorAnimationComponent Component = ColorAnimationComponent::A;
  Engine::Ref<Engine::UI::Graphic> Target;
  void SetTarget(Engine::SceneObject* target) override;

 protected:
  void Awake() override;
  EvaluateFunction GetEvaluateFunction() override;
  void EvaluateValue(float value) override;

 private:
  ColorAnimationComponent _PreComponent = ColorAnimationComponent::A;
};

class ColorBlendAnimation : public ComponentAnimation {
 public:
  Engine::Color ColorStart{1, 1, 1, 1};
  Engine::Color ColorEnd{1, 1, 1, 1};
  Engine::Ref<Engine::UI::Graphic> Target;
  void SetTarget(Engine::SceneObject* target) override;

 protected:
  void Awake() override;
  EvaluateFunction GetEvaluateFunction() override;
};

class RectTransformAnimation : public ComponentAnimation {
 public:
  enum class RectTransformAnimationComponent : int {
    AnchorMinX = 0, AnchorMinY = 1, AnchorMaxX = 2, AnchorMaxY = 3,
    OffsetMinX = 4, OffsetMinY = 5, OffsetMaxX = 6, OffsetMaxY = 7,
    PivotX = 8, PivotY = 9, AnchorX = 10, AnchorY = 11, OffsetX = 12, OffsetY = 13,
  };
  RectTransformAnimationComponent Component = RectTransformAnimationComponent::AnchorMinX;
  float Delta = 0.0f;
  Engine::Ref<Engine::UI::RectTransform> Target;
  void SetTarget(Engine::SceneObject* target) override;

 protected:
  void Awake() override;
  EvaluateFunction GetEvaluateFunction() override;
  void EvaluateValue(float value) override;
  bool CheckRectTransform() const;

 private:
  RectTransformAnimationComponent _PreComponent = RectTransformAnimationComponent::AnchorMinX;
};

}  // namespace Tarvo::Framework::UI

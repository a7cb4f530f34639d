/*
 * Turns an evaluated curve value into a write to a UI property. Where a target or selector can go
 * stale, EvaluateValue first drops the evaluate function, then hands the value to
 * ComponentAnimation, which applies it through the function GetEvaluateFunction supplies. Those
 * functions capture the animation itself and read Target at each call, so switching from one
 * target to another needs no rebuild. Where the function depends on a selector, building it also
 * records that selector in _PreComponent for the next EvaluateValue to compare.
 */
#include "ui/animation/UIAnimations.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

// ---- canvas alpha -----------------------------------------------------------------

void CanvasAlphaAnimation::Awake() {
  if (Target == nullptr) Target = GetComponent<Engine::UI::CanvasGroup>();
  ComponentAnimation::Awake();
}

void CanvasAlphaAnimation::SetTarget(Engine::SceneObject* target) {
  Target = target ? target->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
}

ComponentAnimation::EvaluateFunction CanvasAlphaAnimation::GetEvaluateFunction() {
  if (Target == nullptr) return nullptr;
  return [this](float v) {
    if (Target) Target->SetAlpha(v);
  };
}

void CanvasAlphaAnimation::EvaluateValue(float value) {
  // Without a target GetEvaluateFunction returns null; resetting here lets a group assigned later
  // be picked up.
  if (Target == nullptr) ResetEvaluateFunction();
  ComponentAnimation::EvaluateValue(value);
}

// ---- colour channels --------------------------------------------------------------

namespace {

// Which channels (r, g, b, a) a selector drives, by its value.
struct ChannelRow {
  ComponentAnimation::ColorAnimationComponent selector;
  bool r, g, b, a;
};
// GetEvaluateFunction takes the first row that matches, and a selector with no row animates
// nothing.
constexpr ChannelRow kChannels[] = {
    {ComponentAnimation::ColorAnimationComponent::R, true, false, false, false},
    {ComponentAnimation::ColorAnimationComponent::G, false, true, false, false},
    {ComponentAnimation::ColorAnimationComponent::B, false, false, true, false},
    {ComponentAnimation::ColorAnimationComponent::A, false, false, false, true},
    {ComponentAnimation::ColorAnimationComponent::RGB, true, true, true, false},
    {ComponentAnimation::ColorAnimationComponent::RGBA, true, true, true, true},
    {ComponentAnimation::ColorAnimationComponent::RG, true, true, false, false},
    {ComponentAnimation::ColorAnimationComponent::RB, true, false, true, false},
    {ComponentAnimation::ColorAnimationComponent::GB, false, true, true, false},
};

}  // namespace

void ColorAnimation::Awake() {
  if (Target == nullptr) Target = GetComponent<Engine::UI::Graphic>();
  ComponentAnimation::Awake();
}

void ColorAnimation::SetTarget(Engine::SceneObject* target) {
  Target = target ? target->GetComponent<Engine::UI::Graphic>() : nullptr;
}

ComponentAnimation::EvaluateFunction ColorAnimation::GetEvaluateFunction() {
  _PreComponent = Component;
  if (Target == nullptr) return nullptr;
  for (const ChannelRow& row : kChannels) {
    if (row.selector != Component) continue;
    // The row is copied in, so a later change of Component has no effect until a rebuild. The
    // colour is read back first to keep the channels the row leaves out: GB with 1 on (0.5, 0.5,
    // 0.5, 0.5) gives (0.5, 1, 1, 0.5).
    return [this, row](float v) {
      if (Target == nullptr) return;
      Engine::Color c = Target->color();
      if (row.r) c.r = v;
      if (row.g) c.g = v;
      if (row.b) c.b = v;
      if (row.a) c.a = v;
      Target->SetColor(c);
    };
  }
  return nullptr;
}

void ColorAnimation::EvaluateValue(float value) {
  if (Component != _PreComponent || Target == nullptr) ResetEvaluateFunction();
  ComponentAnimation::EvaluateValue(value);
}

// ---- colour blend -----------------------------------------------------------------

void ColorBlendAnimation::Awake() {
  if (Target == nullptr) Target = GetComponent<Engine::UI::Graphic>();
  ComponentAnimation::Awake();
}

void ColorBlendAnimation::SetTarget(Engine::SceneObject* target) {
  Target = target ? target->GetComponent<Engine::UI::Graphic>() : nullptr;
}

// The end colours and the target are read at each call and a missing target is handled inside, so
// all of them can change mid-animation without an EvaluateValue override.
ComponentAnimation::EvaluateFunction ColorBlendAnimation::GetEvaluateFunction() {
  return [this](float v) {
    if (Target == nullptr) return;
    // A curve that overshoots stops at the end colours instead of extrapolating; 0.25 from opaque
    // red to opaque blue gives (0.75, 0, 0.25, 1).
    const float t = std::clamp(v, 0.0f, 1.0f);
    Target->SetColor(Engine::Color(ColorStart.r + (ColorEnd.r - ColorStart.r) * t, ColorStart.g + (ColorEnd.g - ColorStart.g) * t,
                                   ColorStart.b + (ColorEnd.b - ColorStart.b) * t, ColorStart.a + (ColorEnd.a - ColorStart.a) * t));
  };
}

// ---- UI rectangle -----------------------------------------------------------------

void RectTransformAnimation::Awake() {
  if (Target == nullptr) Target = Engine::UI::RectTransform::Of(gameObject());
  ComponentAnimation::Awake();
}

void RectTransformAnimation::SetTarget(Engine::SceneObject* target) {
  Target = target ? Engine::UI::RectTransform::Of(*target) : nullptr;
}

bool RectTransformAnimation::CheckRectTransform() const {
  if (Target != nullptr) return true;
  Engine::Log::Error("RectTransformAnimation needs a RectTransform component");
  return false;
}

ComponentAnimation::EvaluateFunction RectTransformAnimation::GetEvaluateFunction() {
  using C = RectTransformAnimationComponent;
  _PreComponent = Component;
  const auto setX = [](Engine::Vector2 v, float x) { return Engine::Vector2(x, v.y); };
  const auto setY = [](Engine::Vector2 v, float y) { return Engine::Vector2(v.x, y); };
  EvaluateFunction f;
  switch (Component) {
    // These functions use Target unchecked. They rely on the null return at the end of this method
    // and on the reset in EvaluateValue to keep them from running without a target.
    case C::AnchorMinX: f = [this, setX](float v) { Target->SetAnchorMin(setX(Target->anchorMin(), v)); }; break;
    case C::AnchorMinY: f = [this, setY](float v) { Target->SetAnchorMin(setY(Target->anchorMin(), v)); }; break;
    case C::AnchorMaxX: f = [this, setX](float v) { Target->SetAnchorMax(setX(Target->anchorMax(), v)); }; break;
    case C::AnchorMaxY: f = [this, setY](float v) { Target->SetAnchorMax(setY(Target->anchorMax(), v)); }; break;
    case C::OffsetMinX: f = [this, setX](float v) { Target->SetOffsetMin(setX(Target->offsetMin(), v)); }; break;
    case C::OffsetMinY: f = [this, setY](float v) { Target->SetOffsetMin(setY(Target->offsetMin(), v)); }; break;
    case C::OffsetMaxX: f = [this, setX](float v) { Target->SetOffsetMax(setX(Target->offsetMax(), v)); }; break;
    case C::OffsetMaxY: f = [this, setY](float v) { Target->SetOffsetMax(setY(Target->offsetMax(), v)); }; break;
    case C::PivotX: f = [this, setX](float v) { Target->SetPivot(setX(Target->pivot(), v)); }; break;
    case C::PivotY: f = [this, setY](float v) { Target->SetPivot(setY(Target->pivot(), v)); }; break;
    // The pairs read both vectors first, then write the lower-left one before the other.
    case C::AnchorX:
      // The upper anchor trails the lower by Delta: 0.5 with Delta 0.25 spans x from 0.5 to 0.75.
      // The y values are kept.
      f = [this](float v) {
        const Engine::Vector2 lo = Target->anchorMin(), hi = Target->anchorMax();
        Target->SetAnchorMin({v, lo.y});
        Target->SetAnchorMax({v + Delta, hi.y});
      };
      break;
    case C::AnchorY:
      f = [this](float v) {
        const Engine::Vector2 lo = Target->anchorMin(), hi = Target->anchorMax();
        Target->SetAnchorMin({lo.x, v});
        Target->SetAnchorMax({hi.x, v + Delta});
      };
      break;
    case C::OffsetX:
      // Both offsets get the same value, so the width becomes that of the anchor span; Delta plays
      // no part here.
      f = [this](float v) {
        const Engine::Vector2 lo = Target->offsetMin(), hi = Target->offsetMax();
        Target->SetOffsetMin({v, lo.y});
        Target->SetOffsetMax({v, hi.y});
      };
      break;
    case C::OffsetY:
      f = [this](float v) {
        const Engine::Vector2 lo = Target->offsetMin(), hi = Target->offsetMax();
        Target->SetOffsetMin({lo.x, v});
        Target->SetOffsetMax({hi.x, v});
      };
      break;
  }
  // Building f touches no target, so the check can come last; on failure it logs and null goes
  // back.
  return CheckRectTransform() ? f : nullptr;
}

void RectTransformAnimation::EvaluateValue(float value) {
  // With no target this resets at every evaluation, so CheckRectTransform runs and logs again each
  // time.
  if (Component != _PreComponent || Target == nullptr) ResetEvaluateFunction();
  ComponentAnimation::EvaluateValue(value);
}

}  // namespace Tarvo::Framework::UI

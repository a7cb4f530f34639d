#include "ui/layout/ScreenSizing.h"

#include <cmath>
#include <string>

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/layout/SequentialLayoutGroup.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;

namespace {

float ScreenW() { return static_cast<float>(GameScreen::Width()); }
float ScreenH() { return static_cast<float>(GameScreen::Height()); }

void Missing(const Engine::Component& c, const char* component, const char* needs) {
  Engine::Log::Error(std::string(component) + " on '" + c.gameObject().Name() + "' needs " + needs);
}

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

bool FactorsChanged(float f, float wf, float hf, float& pf, float& pwf, float& phf) {
  if (f == pf && wf == pwf && hf == phf) return false;
  pf = f;
  pwf = wf;
  phf = hf;
  return true;
}

float WeightedScreenMeasure(float heightFactor, float widthFactor) {
  return (heightFactor * ScreenH() + widthFactor * ScreenW()) * 0.1f;
}

// ---- DynamicLayoutGroupPadding ----

void DynamicLayoutGroupPadding::Awake() {
  _Group = gameObject().GetComponent<Engine::UI::LayoutGroup>();
  if (_Group.Get() == nullptr) Missing(*this, "DynamicLayoutGroupPadding", "a layout group");
}

void DynamicLayoutGroupPadding::Update() {
  if (FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor, _PreScreenWidthFactor,
                     _PreScreenHeightFactor)) {
    Refactor();
  }
}

void DynamicLayoutGroupPadding::UpdateAll() {
  for (auto* c : Engine::FindObjectsOfType<DynamicLayoutGroupPadding>(Engine::FindMode::ActiveObjects)) c->Refactor();
}

void DynamicLayoutGroupPadding::Refactor() {
  if (_Group.Get() == nullptr) _Group = gameObject().GetComponent<Engine::UI::LayoutGroup>();
  Engine::UI::LayoutGroup* group = _Group.Get();
  if (group == nullptr) return;
  const float f = MathHelper::GetScreenFactor(ScreenFactor);
  const float fw = f * ScreenWidthFactor, fh = f * ScreenHeightFactor;
  group->SetPadding({RoundHalfEven(fw * Filter.Left), RoundHalfEven(fw * Filter.Right), RoundHalfEven(fh * Filter.Top),
                     RoundHalfEven(fh * Filter.Bottom)});
}

// ---- DynamicLayoutGroupSpace ----

void DynamicLayoutGroupSpace::Awake() {
  _Group = gameObject().GetComponent<Engine::UI::LayoutGroup>();
  if (_Group.Get() == nullptr) Missing(*this, "DynamicLayoutGroupSpace", "a layout group");
}

void DynamicLayoutGroupSpace::Update() {
  if (FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor, _PreScreenWidthFactor,
                     _PreScreenHeightFactor)) {
    Refactor();
  }
}

void DynamicLayoutGroupSpace::UpdateAll() {
  for (auto* c : Engine::FindObjectsOfType<DynamicLayoutGroupSpace>(Engine::FindMode::ActiveObjects)) c->Refactor();
}

// By kind, in this order: a row or column group, the engine's grid, the sequential group.
void DynamicLayoutGroupSpace::Refactor() {
  if (_Group.Get() == nullptr) _Group = gameObject().GetComponent<Engine::UI::LayoutGroup>();
  Engine::UI::LayoutGroup* group = _Group.Get();
  if (group == nullptr) return;
  if (auto* line = dynamic_cast<Engine::UI::HorizontalOrVerticalLayoutGroup*>(group)) {
    line->SetSpacing(ScreenFactor * WeightedScreenMeasure(ScreenHeightFactor, ScreenWidthFactor));
  } else if (auto* grid = dynamic_cast<Engine::UI::GridLayoutGroup*>(group)) {
    const float f = MathHelper::GetScreenFactor(ScreenFactor);
    grid->SetSpacing(Vector2(f * ScreenWidthFactor, f * ScreenHeightFactor));
  } else if (auto* sequential = dynamic_cast<SequentialLayoutGroup*>(group)) {
    sequential->Spacing = ScreenFactor * WeightedScreenMeasure(ScreenHeightFactor, ScreenWidthFactor);
  }
}

// ---- DynamicPreferredSize ----

void DynamicPreferredSize::Awake() {
  _LayoutElement = gameObject().GetComponent<Engine::UI::LayoutElement>();
  if (_LayoutElement.Get() == nullptr) Missing(*this, "DynamicPreferredSize", "a LayoutElement");
}

void DynamicPreferredSize::Update() {
  if (ScreenWidthFactor == _PreScreenWidthFactor && ScreenHeightFactor == _PreScreenHeightFactor) return;
  _PreScreenWidthFactor = ScreenWidthFactor;
  _PreScreenHeightFactor = ScreenHeightFactor;
  Refactor();
}

void DynamicPreferredSize::UpdateAll() {
  for (auto* c : Engine::FindObjectsOfType<DynamicPreferredSize>(Engine::FindMode::ActiveObjects)) c->Refactor();
}

void DynamicPreferredSize::Refactor() {
  if (_LayoutElement.Get() == nullptr) _LayoutElement = gameObject().GetComponent<Engine::UI::LayoutElement>();
  Engine::UI::LayoutElement* element = _LayoutElement.Get();
  if (element == nullptr) return;
  if (ScreenWidthFactor != 0) {
    element->SetPreferredWidth(ScreenWidthFactor * ScreenW());
    element->SetMinWidth(ScreenWidthFactor * ScreenW());
  }
  if (ScreenHeightFactor != 0) {
    element->SetPreferredHeight(ScreenHeightFactor * ScreenH());
    element->SetMinHeight(ScreenHeightFactor * ScreenH());
  }
}

// ---- DynamicHandleSize ----

void DynamicHandleSize::Awake() {
  _Slider = gameObject().GetComponent<Engine::UI::Slider>();
  if (_Slider.Get() == nullptr) Missing(*this, "DynamicHandleSize", "a Slider");
}

void DynamicHandleSize::Update() {
  const bool screen = _ScreenSizeChange.IsChanged();
  const bool factors = FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor,
                                      _PreScreenWidthFactor, _PreScreenHeightFactor);
  if (!screen && !factors) return;
  if (_Slider.Get() == nullptr) _Slider = gameObject().GetComponent<Engine::UI::Slider>();
  Engine::UI::Slider* slider = _Slider.Get();
  if (slider == nullptr || slider->handleRect() == nullptr) return;
  const float f = MathHelper::GetScreenFactor(ScreenFactor);
  slider->handleRect()->SetSizeDelta(Vector2(f * ScreenWidthFactor, f * ScreenHeightFactor));
}

// ---- DynamicItemHeight ----

void DynamicItemHeight::Awake() {
  if (Target.Get() == nullptr) Missing(*this, "DynamicItemHeight", "a RectTransform as Target");
}

void DynamicItemHeight::Update() {
  Engine::UI::RectTransform* target = Target.Get();
  if (target == nullptr) return;
  const bool screen = _ScreenSizeChange.IsChanged();
  const bool factors = FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor,
                                      _PreScreenWidthFactor, _PreScreenHeightFactor);
  if (!screen && !factors) return;
  Vector2 delta = target->sizeDelta();
  delta.y = WeightedScreenMeasure(ScreenHeightFactor, ScreenWidthFactor) * ScreenFactor;
  target->SetSizeDelta(delta);
}

// ---- FixedScreenHeight ----

void FixedScreenHeight::Awake() { _RT = Engine::UI::RectTransform::Of(gameObject()); }

void FixedScreenHeight::Update() {
  if (Factor == _PreFactor) return;
  _PreFactor = Factor;
  Engine::UI::RectTransform* rt = _RT.Get();
  if (rt == nullptr) return;
  Vector2 delta = rt->sizeDelta();
  delta.y = Factor * ScreenH();
  rt->SetSizeDelta(delta);
}

// ---- WidescreenAspectRatio ----

void WidescreenAspectRatio::OnEnable() {
  const float r = ScreenW() / ScreenH();
  if (std::fabs(r - _WIDE1) <= 0.01f || std::fabs(r - _WIDE2) <= 0.01f) return;
  if (_Transform.Get() == nullptr) _Transform = Engine::UI::RectTransform::Of(gameObject());
  Engine::UI::RectTransform* rt = _Transform.Get();
  if (rt == nullptr) return;
  if (!_Initialized) {
    _InitialScale = rt->localScale();
    _InitialOffsetMin = rt->offsetMin();
    _InitialOffsetMax = rt->offsetMax();
    _Initialized = true;
  }
  if (UseScale) {
    rt->SetLocalScale(Engine::Vector3(_InitialScale.x, _InitialScale.y * r / Aspect, _InitialScale.z));
    return;
  }
  const float shift = (ScreenH() - (r / Aspect) * ScreenH()) * 0.5f;
  rt->SetOffsetMin(Vector2(_InitialOffsetMin.x, _InitialOffsetMin.y + shift));
  rt->SetOffsetMax(Vector2(_InitialOffsetMax.x, _InitialOffsetMax.y - shift));
}

// ---- AdOffset ----

void AdOffset::Awake() {
  _Rect = Engine::UI::RectTransform::Of(gameObject());
  if (const Engine::UI::RectTransform* rt = _Rect.Get()) {
    _SavedAnchorMin = rt->anchorMin();
    _SavedAnchorMax = rt->anchorMax();
  }
}

void AdOffset::SetIsEnable(bool value) {
  if (_IsEnable == value) return;
  _IsEnable = value;
  for (AdOffset* offset : Engine::FindObjectsOfType<AdOffset>(Engine::FindMode::EnabledOnly)) offset->Apply();
}

void AdOffset::Apply() {
  Engine::UI::RectTransform* rt = _Rect.Get();
  if (rt == nullptr) return;
  Vector2 lo = _SavedAnchorMin, hi = _SavedAnchorMax;
  if (_IsEnable) {
    if (AnchorMin) lo += Offset;
    if (AnchorMax) hi += Offset;
  }
  rt->SetAnchorMin(lo);
  rt->SetAnchorMax(hi);
}

}  // namespace Tarvo::Framework::UI

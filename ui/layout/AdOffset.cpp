/*
 * Shifts anchors starting from the values Awake saved, so applying twice does not shift twice.
 */
#include "ui/layout/AdOffset.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;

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
  // Disabled components are passed over here and catch up in OnEnable.
  for (AdOffset* offset : Engine::FindObjectsOfType<AdOffset>(Engine::FindMode::EnabledOnly)) offset->Apply();
}

void AdOffset::Apply() {
  Engine::UI::RectTransform* rt = _Rect.Get();
  if (rt == nullptr) return;
  Vector2 lo = _SavedAnchorMin, hi = _SavedAnchorMax;
  // With a saved min.y of 0 and Offset.y 0.08, on gives 0.08 and off writes 0 back.
  if (_IsEnable) {
    if (AnchorMin) lo += Offset;
    if (AnchorMax) hi += Offset;
  }
  rt->SetAnchorMin(lo);
  rt->SetAnchorMax(hi);
}

}  // namespace Tarvo::Framework::UI

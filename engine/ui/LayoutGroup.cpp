#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {

namespace {
bool IgnoresLayout(const RectTransform& rect) {
  for (const auto& slot : rect.slots().ignorers)
    if (slot.component->isActiveAndEnabled() && slot.ignorer->ignoreLayout()) return true;
  return false;
}

// Padding along an axis: both sides together, and the side placing starts from.
float PaddingAlong(const RectOffset& p, int axis) {
  return static_cast<float>(axis == 0 ? p.horizontal() : p.vertical());
}
float PaddingBefore(const RectOffset& p, int axis) { return static_cast<float>(axis == 0 ? p.left : p.top); }

// A child's scale along the axis when the group takes scale into account, else 1.
float ScaleAlong(const RectTransform& child, int axis, bool useScale) {
  return useScale ? (axis == 0 ? child.localScale().x : child.localScale().y) : 1.0f;
}
}  // namespace

// ---- LayoutGroup -----------------------------------------------------------

RectTransform& LayoutGroup::rectTransform() const {
  auto* rt = _rect.Get(*this);
  assert(rt != nullptr && "a layout group needs a RectTransform on its object");
  return *rt;
}

void LayoutGroup::SetPadding(const RectOffset& p) {
  if (p == _padding) return;
  _padding = p;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
  if (a == _childAlignment) return;
  _childAlignment = a;
  SetDirty();
}

void LayoutGroup::SetDirty() {
  if (RectTransform* rt = _rect.Get(*this)) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  _rectChildren.clear();
  for (RectTransform* child : rectTransform().slots().children) {
    if (child->gameObject().ActiveInHierarchy() && !IgnoresLayout(*child)) _rectChildren.push_back(child);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  _totalMin[axis] = totalMin;
  _totalPreferred[axis] = totalPreferred;
  _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(_childAlignment) : static_cast<float>(Vertical(_childAlignment)) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + PaddingAlong(_padding, axis);
  const float available = rectTransform().rect().size()[axis];
  const float surplus = available - required;
  return PaddingBefore(_padding, axis) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
  SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  // Children of a group hang from its upper-left corner; y runs downwards from there.
  child.SetAnchorMin(Vector2::up);
  child.SetAnchorMax(Vector2::up);
  Vector2 delta = child.sizeDelta();
  delta[axis] = size;
  child.SetSizeDelta(delta);
  Vector2 position = child.anchoredPosition();
  const float pivot = child.pivot()[axis];
  position[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
  child.SetAnchoredPosition(position);
}

// ---- HorizontalOrVerticalLayoutGroup ---------------------------------------

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
  if (s == _spacing) return;
  _spacing = s;
  SetDirty();
}

#define WG_SETTER(Name, field)                                   \
  void HorizontalOrVerticalLayoutGroup::Set##Name(bool v) {      \
    if (v == field) return;                                      \
    field = v;                                                   \
    SetDirty();                                                  \
  }
WG_SETTER(ChildForceExpandWidth, _childForceExpandWidth)
WG_SETTER(ChildForceExpandHeight, _childForceExpandHeight)
WG_SETTER(ChildControlWidth, _childControlWidth)
WG_SETTER(ChildControlHeight, _childControlHeight)
WG_SETTER(ChildScaleWidth, _childScaleWidth)
WG_SETTER(ChildScaleHeight, _childScaleHeight)
WG_SETTER(ReverseArrangement, _reverseArrangement)
#undef WG_SETTER

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (!controlSize) {
    min = child.sizeDelta()[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = PaddingAlong(_padding, axis);
  const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
  const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
  const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  const bool alongOtherAxis = isVertical != (axis == 1);
  for (RectTransform* child : _rectChildren) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scale = ScaleAlong(*child, axis, useScale);
    min *= scale;
    preferred *= scale;
    flexible *= scale;
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + _spacing;
      totalPreferred += preferred + _spacing;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !_rectChildren.empty()) {
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rectTransform().rect().size()[axis];
  const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
  const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
  const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
  const float alignmentOnAxis = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  const int count = static_cast<int>(_rectChildren.size());
  auto childAt = [&](int i) { return _rectChildren[static_cast<size_t>(_reverseArrangement ? count - 1 - i : i)]; };
  if (alongOtherAxis) {
    const float innerSize = size - PaddingAlong(_padding, axis);
    for (int i = 0; i < count; ++i) {
      RectTransform& child = *childAt(i);
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float scale = ScaleAlong(child, axis, useScale);
      const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      const float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        const float offsetInCell = (required - child.sizeDelta()[axis]) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = PaddingBefore(_padding, axis);
  float itemFlexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - PaddingAlong(_padding, axis));
    } else if (GetTotalFlexibleSize(axis) > 0) {
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (int i = 0; i < count; ++i) {
    RectTransform& child = *childAt(i);
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scale = ScaleAlong(child, axis, useScale);
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    pos += childSize * scale + _spacing;
  }
}

// ---- Horizontal and vertical groups ------------------------------------------

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace Engine::UI

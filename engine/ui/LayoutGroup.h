// Layout groups: components that place the children of their element.
//   LayoutGroup                    padding, child alignment (TextAnchor 0-8), the list of
//                                  children taking part (active, not ignoring layout)
//   HorizontalOrVerticalLayoutGroup  spacing, reverse arrangement, control / expand flags
//   HorizontalLayoutGroup, VerticalLayoutGroup
// The four steps are virtual so that derived groups may replace any of them; each
// group reports its own min / preferred / flexible size as a layout element. A group
// marks its layout dirty when enabled or disabled, when its rectangle is resized and
// when its children change; setters of its settings do the same.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component,
                    public ILayoutElement,
                    public ILayoutGroup,
                    public IRectDimensionsListener,
                    public IChildrenListener {
 public:
  const RectOffset& padding() const { return _padding; }
  void SetPadding(const RectOffset& p);
  TextAnchor childAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor a);

  RectTransform& rectTransform() const;
  // The children taking part, as collected by the last horizontal input step.
  const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

  // ILayoutElement: the base collects the children; sizes are those set by the steps.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return _totalMin.x; }
  float preferredWidth() const override { return _totalPreferred.x; }
  float flexibleWidth() const override { return _totalFlexible.x; }
  float minHeight() const override { return _totalMin.y; }
  float preferredHeight() const override { return _totalPreferred.y; }
  float flexibleHeight() const override { return _totalFlexible.y; }
  int layoutPriority() const override { return 0; }
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void OnTransformChildrenChanged() override { SetDirty(); }
  // Marks this group's layout for the next rebuild.
  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

  float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
  float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
  float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Where content of that size starts along the axis, after padding and alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Anchors the child to the group's upper-left corner and places it along the axis.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;

  RectOffset _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> _rectChildren;

 private:
  Vector2 _totalMin, _totalPreferred, _totalFlexible;
  CachedRect _rect;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return _spacing; }
  void SetSpacing(float s);
  bool childForceExpandWidth() const { return _childForceExpandWidth; }
  bool childForceExpandHeight() const { return _childForceExpandHeight; }
  bool childControlWidth() const { return _childControlWidth; }
  bool childControlHeight() const { return _childControlHeight; }
  bool childScaleWidth() const { return _childScaleWidth; }
  bool childScaleHeight() const { return _childScaleHeight; }
  bool reverseArrangement() const { return _reverseArrangement; }
  void SetChildForceExpandWidth(bool v);
  void SetChildForceExpandHeight(bool v);
  void SetChildControlWidth(bool v);
  void SetChildControlHeight(bool v);
  void SetChildScaleWidth(bool v);
  void SetChildScaleHeight(bool v);
  void SetReverseArrangement(bool v);

 protected:
  // Totals along one axis for a row (isVertical false) or a column.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

  float _spacing = 0.0f;
  bool _childForceExpandWidth = true;
  bool _childForceExpandHeight = true;
  bool _childControlWidth = true;
  bool _childControlHeight = true;
  bool _childScaleWidth = false;
  bool _childScaleHeight = false;
  bool _reverseArrangement = false;

 private:
  void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace Engine::UI

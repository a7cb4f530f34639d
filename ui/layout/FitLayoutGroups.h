// Layout groups that place their children by anchors (fractions of the group's
// rectangle), so the children stretch with the group and fill it exactly.
//   GridFitLayoutGroup        Rows x Columns equal cells, filled row by row from
//                             the corner the child alignment names (centre and
//                             middle read as left and upper); padding counts only
//                             when both sides are over 0.1 units. Rows or Columns
//                             below 1 are refused with a logged error.
//   HorizontalFitLayoutGroup  the width split by weights (1, or a LayoutElement's
//   VerticalFitLayoutGroup    flexible size when over 0; 0 when it ignores layout),
//                             with spacing and padding; no weighted child: nothing.
// Steps (see the engine's LayoutInterfaces.h):
//   group        horizontal input  vertical input  horizontal layout  vertical layout
//   grid         base              nothing         place              place
//   horizontal   base              nothing         place              nothing
//   vertical     base              nothing         nothing            place
// Rows and Columns are plain fields: the next rebuild uses new values.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Tarvo::Framework::UI {

class GridFitLayoutGroup : public Engine::UI::LayoutGroup {
 public:
  int Rows = 2;
  int Columns = 2;

  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override { Place(); }
  void SetLayoutVertical() override { Place(); }

 private:
  void Place();
};

// The shared part of the two fit groups: weights and the setter of IgnoreInactiveChild.
class FitLayoutGroup : public Engine::UI::HorizontalOrVerticalLayoutGroup {
 public:
  bool IgnoreInactiveChild() const { return _IgnoreInactiveChild; }
  void SetIgnoreInactiveChild(bool value);

  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

  // The child's rectangle through the reverse-arrangement flag; nullptr when none.
  Engine::UI::RectTransform* GetChild(int index) const;

 protected:
  // 0 for a child without rectangle, an inactive one when ignored, or one that
  // ignores layout; else the LayoutElement's flexible size when over 0, else 1.
  float Weight(int index, int axis) const;
  bool Taken(const Engine::UI::RectTransform& child) const;
  void PlaceAlong(int axis);

  bool _IgnoreInactiveChild = true;
};

class HorizontalFitLayoutGroup : public FitLayoutGroup {
 public:
  void SetLayoutHorizontal() override { PlaceAlong(0); }
};

class VerticalFitLayoutGroup : public FitLayoutGroup {
 public:
  void SetLayoutVertical() override { PlaceAlong(1); }
};

}  // namespace Tarvo::Framework::UI

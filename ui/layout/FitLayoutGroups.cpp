/*
 * Places children by writing anchors as fractions of the group's rectangle. The grid walks its
 * children once and hands out equal cells. The horizontal and vertical fit groups share
 * PlaceAlong, which walks the children twice, first to total the weights and then to give out the
 * shares. Both paths finish in Stretch, and the group's size is read to turn padding and spacing
 * into fractions.
 */
#include "ui/layout/FitLayoutGroups.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "ui/layout/LayoutChildren.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;
using Engine::UI::RectTransform;

namespace {

void Stretch(RectTransform& child, Vector2 offsetMin, Vector2 offsetMax, Vector2 anchorMin, Vector2 anchorMax) {
  child.SetOffsetMin(offsetMin);
  child.SetOffsetMax(offsetMax);
  child.SetPivot(Vector2(0.5f, 0.5f));
  child.SetAnchorMin(anchorMin);
  child.SetAnchorMax(anchorMax);
}

}  // namespace

// Cell anchors by alignment:
//   upper / middle, left / centre   x from the left,  rows down from the top edge a
//   upper / middle, right           x from the right, rows down from a
//   lower, left / centre            x from the left,  rows up from the bottom
//   lower right                     x from the right, rows up from the bottom
void GridFitLayoutGroup::Place() {
  if (Rows < 1 || Columns < 1) {
    Engine::Log::Error("GridFitLayoutGroup '" + gameObject().Name() + "' needs at least one row and one column");
    return;
  }
  const Engine::Rect r = rectTransform().rect();
  const float w = r.width, h = r.height;
  const int align = Engine::UI::AnchorIndex(_childAlignment);
  // These defaults cover the whole rectangle and stay when a side is too small to divide by. a is
  // the edge the rows count from, b the side inset, c and d the height and width left for cells.
  float a = 1, b = 0, c = 1, d = 1;
  if (w > 0.1f && h > 0.1f) {
    const float s = static_cast<float>(align <= 5 ? _padding.top : _padding.bottom);
    const float e = static_cast<float>(Layout::IsRightAlignment(_childAlignment) ? _padding.right : _padding.left);
    a = 1 - s / h;
    b = e / w;
    c = 1 - static_cast<float>(_padding.top + _padding.bottom) / h;
    d = 1 - static_cast<float>(_padding.left + _padding.right) / w;
  }
  const float rh = c / static_cast<float>(Rows);
  const float cw = d / static_cast<float>(Columns);
  const bool right = Layout::IsRightAlignment(_childAlignment);
  const bool lower = Layout::IsLowerAlignment(_childAlignment);
  int col = 0, row = 0;
  const Engine::SceneObject& owner = gameObject();
  for (int i = 0; i < owner.ChildCount(); ++i) {
    const Engine::SceneObject& object = *owner.GetChild(i);
    // Skipped children do not advance the cell, so they leave no hole, whereas a child without a
    // rectangle still uses one up.
    if (!object.ActiveSelf() || Layout::IgnoresLayout(object)) continue;
    RectTransform* child = RectTransform::Of(object);
    if (child != nullptr) {
      const float fc = static_cast<float>(col), fr = static_cast<float>(row);
      const float x0 = right ? 1 - (b + cw * (fc + 1)) : b + cw * fc;
      const float x1 = right ? 1 - (b + cw * fc) : b + cw * (fc + 1);
      // For lower alignments a holds 1 - bottom / h, so 1 - a is the bottom inset: with h 100,
      // bottom padding 10, top 0 and two rows, rh is 0.45 and row 0 spans 0.1 to 0.55.
      const float y0 = lower ? rh * fr - a + 1 : a - rh * (fr + 1);
      const float y1 = lower ? rh * (fr + 1) - a + 1 : a - rh * fr;
      Stretch(*child, Vector2(0, 0), Vector2(0, 0), Vector2(x0, y0), Vector2(x1, y1));
    }
    if (++col == Columns) {
      col = 0;
      ++row;
    }
  }
}

// Places at once instead of waiting for a rebuild. Both layout calls are made because each
// subclass overrides just the one for its own axis.
void FitLayoutGroup::SetIgnoreInactiveChild(bool value) {
  if (_IgnoreInactiveChild == value) return;
  _IgnoreInactiveChild = value;
  SetDirty();
  SetLayoutHorizontal();
  SetLayoutVertical();
}

RectTransform* FitLayoutGroup::GetChild(int index) const {
  return Layout::ChildRect(gameObject(), index, _reverseArrangement);
}

// Does not look at ignoreLayout; such a child has weight 0 and is dropped by the share check in
// PlaceAlong.
bool FitLayoutGroup::Taken(const RectTransform& child) const {
  return child.gameObject().ActiveSelf() || !_IgnoreInactiveChild;
}

float FitLayoutGroup::Weight(int index, int axis) const {
  const RectTransform* child = GetChild(index);
  if (child == nullptr || !Taken(*child)) return 0;
  const auto* element = child->gameObject().GetComponent<Engine::UI::LayoutElement>();
  if (element == nullptr) return 1;
  if (element->ignoreLayout()) return 0;
  const float flexible = axis == 0 ? element->flexibleWidth() : element->flexibleHeight();
  return flexible > 0 ? flexible : 1;
}

// Along x the cursor t runs from the start edge; along y from the top (or, for
// lower alignments, from the bottom: 1 - t), the first child at the start.
void FitLayoutGroup::PlaceAlong(int axis) {
  const int count = gameObject().ChildCount();
  int n = 0;
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    const float weight = Weight(i, axis);
    if (weight <= 0) continue;
    ++n;
    sum += weight;
  }
  if (n == 0) return;

  const float size = rectTransform().rect().size()[axis];
  const float gaps = _spacing * static_cast<float>(std::max(n - 1, 0));
  const bool horizontal = axis == 0;
  const bool fromEnd = horizontal ? Layout::IsRightAlignment(_childAlignment) : Layout::IsLowerAlignment(_childAlignment);
  // u is the fraction left for children, g the gap and t the cursor. Width 200, padding 10 on both
  // sides, spacing 20 and two plain children give u = 0.8, g = 0.1 and t = 0.05, so they span 0.05
  // to 0.45 and 0.55 to 0.95.
  float u = 1, g = 0, t = horizontal ? 0.0f : 1.0f;
  if (size > 0.1f) {
    const float along = static_cast<float>(horizontal ? _padding.horizontal() : _padding.vertical());
    u = 1 - (along + gaps) / size;
    g = _spacing / size;
    if (horizontal) {
      t = static_cast<float>(fromEnd ? _padding.right : _padding.left) / size;
    } else {
      t = 1 - static_cast<float>(fromEnd ? _padding.bottom : _padding.top) / size;
    }
  }
  for (int i = 0; i < count; ++i) {
    RectTransform* child = GetChild(i);
    if (child == nullptr || !Taken(*child)) continue;
    const float c = u / sum * Weight(i, axis);
    // Drops a child of weight 0, and every child when padding and gaps use up the size and u falls
    // to 0 or below.
    if (!(c > 0)) continue;
    if (horizontal) {
      const Vector2 lo = fromEnd ? Vector2(1 - t - c, 0) : Vector2(t, 0);
      const Vector2 hi = fromEnd ? Vector2(1 - t, 1) : Vector2(t + c, 1);
      // Across the axis the anchors span 0 to 1 and the padding is kept in units, so it does not
      // scale with the group.
      Stretch(*child, Vector2(0, static_cast<float>(_padding.bottom)), Vector2(0, static_cast<float>(-_padding.top)), lo,
              hi);
      t += g + c;
    } else {
      const Vector2 lo = fromEnd ? Vector2(0, 1 - t) : Vector2(0, t - c);
      const Vector2 hi = fromEnd ? Vector2(1, 1 - t + c) : Vector2(1, t);
      Stretch(*child, Vector2(static_cast<float>(_padding.left), 0), Vector2(static_cast<float>(-_padding.right), 0), lo,
              hi);
      t -= g + c;
    }
  }
}

}  // namespace Tarvo::Framework::UI

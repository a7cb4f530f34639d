/*
 * Lays out items whose length follows the group's size across the axis, and sizes the group to its
 * content. PlaceItems writes the children's anchors and offsets; SizeContent sets the group's own
 * length and reports it to an optional LayoutElement. Both derive the item length from the same
 * cross size and factor, so a change to one formula must go into the other. The grid row and
 * column helpers place nothing themselves: they hand a cell size to a GridLayoutGroup on the same
 * object.
 */
#include "ui/layout/FixedLayoutGroups.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "ui/layout/LayoutChildren.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;
using Engine::UI::RectTransform;

void FixedLayoutGroup::Awake() {
  HorizontalOrVerticalLayoutGroup::Awake();
  _LayoutElement = gameObject().GetComponent<Engine::UI::LayoutElement>();
}

void FixedLayoutGroup::SetSizeFactor(float value) {
  if (_SizeFactor == value) return;
  _SizeFactor = value;
  SetDirty();
  PlaceItems();
}

void FixedLayoutGroup::SetIgnoreInactiveChild(bool value) {
  if (_IgnoreInactiveChild == value) return;
  _IgnoreInactiveChild = value;
  SetDirty();
  PlaceItems();
}

RectTransform* FixedLayoutGroup::GetChild(int index) const {
  return Layout::ChildRect(gameObject(), index, _reverseArrangement);
}

bool FixedLayoutGroup::Taken(const RectTransform& child) const {
  const Engine::SceneObject& object = child.gameObject();
  return !Layout::IgnoresLayout(object) && (object.ActiveSelf() || !_IgnoreInactiveChild);
}

// Items of length z, anchored to the start edge, the end edge or the centre line
// by the alignment along the axis; across, they span the group inside the padding.
void FixedLayoutGroup::PlaceItems() {
  const bool horizontal = _Axis == 0;
  const Engine::Rect r = rectTransform().rect();
  // Factor 1 makes an item as long as the group is across, padding not deducted; a row 100 high
  // with factor 0.5 gives items 50 wide.
  const float z = (horizontal ? r.height : r.width) * _SizeFactor;
  const int count = gameObject().ChildCount();
  int m = 0;
  for (int i = 0; i < count; ++i) {
    if (const RectTransform* child = GetChild(i); child != nullptr && Taken(*child)) ++m;
  }
  // Half the run, gaps included, so centred items lie evenly about the anchor line: two of length
  // 40 with spacing 10 give 45 and span -45 to -5 and 5 to 45.
  const float half = (_spacing * static_cast<float>(std::max(m - 1, 0)) + static_cast<float>(m) * z) * 0.5f;
  const float left = static_cast<float>(_padding.left), right = static_cast<float>(_padding.right);
  const float top = static_cast<float>(_padding.top), bottom = static_cast<float>(_padding.bottom);
  const int along = horizontal ? Engine::UI::Horizontal(_childAlignment) : Engine::UI::Vertical(_childAlignment);
  float p = 0;
  for (int i = 0; i < count; ++i) {
    RectTransform* child = GetChild(i);
    if (child == nullptr || !Taken(*child)) continue;
    child->SetPivot(Vector2(0.5f, 0.5f));
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    if (horizontal) {
      switch (along) {
        case 0:  // left
          anchorMin = {0, 0}, anchorMax = {0, 1}, offsetMin = {left + p, bottom}, offsetMax = {left + p + z, -top};
          break;
        case 1:  // centre: the padding plays no part
          anchorMin = {0.5f, 0}, anchorMax = {0.5f, 1}, offsetMin = {p - half, bottom}, offsetMax = {p + z - half, -top};
          break;
        default:  // right
          // Counts leftwards from the right edge, so the first child is the rightmost: padding 5
          // and length 40 put it at -45 to -5.
          anchorMin = {1, 0}, anchorMax = {1, 1}, offsetMin = {-(p + z) - right, bottom}, offsetMax = {-p - right, -top};
          break;
      }
    } else {
      switch (along) {
        case 0:  // upper
          anchorMin = {0, 1}, anchorMax = {1, 1}, offsetMin = {left, -(top + p) - z}, offsetMax = {-right, -(top + p)};
          break;
        case 1:  // middle
          // y grows upwards, so the first child starts at +half and later ones go down.
          anchorMin = {0, 0.5f}, anchorMax = {1, 0.5f}, offsetMin = {left, -p - z + half}, offsetMax = {-right, half - p};
          break;
        default:  // lower
          anchorMin = {0, 0}, anchorMax = {1, 0}, offsetMin = {left, bottom + p}, offsetMax = {-right, bottom + p + z};
          break;
      }
    }
    child->SetAnchorMin(anchorMin);
    child->SetAnchorMax(anchorMax);
    child->SetOffsetMin(offsetMin);
    child->SetOffsetMax(offsetMax);
    p += z + _spacing;
  }
}

void FixedLayoutGroup::SizeContent() {
  const bool horizontal = _Axis == 0;
  const Engine::Rect r = rectTransform().rect();
  const float z = (horizontal ? r.height : r.width) * _SizeFactor;
  const Engine::SceneObject& owner = gameObject();
  int k = 0;
  for (int i = 0; i < owner.ChildCount(); ++i) {
    if (!_IgnoreInactiveChild || owner.GetChild(i)->ActiveSelf()) ++k;
  }
  // Each item brings a gap, and the one after the last is taken off again; without children the
  // length is the padding alone. Three items of 40 with spacing 10 give 150 - 10 = 140.
  float length = static_cast<float>(k) * (_spacing + z);
  if (k >= 1) length -= _spacing;
  length += static_cast<float>(horizontal ? _padding.horizontal() : _padding.vertical());
  // Changes the size along the axis, while z comes from the size across it, so a repeated call
  // gives the same length.
  rectTransform().SetSizeWithCurrentAnchors(horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                            length);
  Engine::UI::LayoutElement* element = _LayoutElement.Get();
  if (element == nullptr) return;
  if (horizontal) {
    element->SetPreferredWidth(length);
    element->SetMinWidth(length);
    element->SetPreferredHeight(0);
    element->SetMinHeight(0);
  } else {
    element->SetPreferredHeight(length);
    element->SetMinHeight(length);
    element->SetPreferredWidth(0);
    element->SetMinWidth(0);
  }
}

void FixedHorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal();
  SizeContent();
}

void FixedHorizontalLayoutGroup::SetLayoutHorizontal() {
  // The offsets are relative to an edge or the centre line, so they still hold when SizeContent
  // then changes the length.
  PlaceItems();
  SizeContent();
}

namespace {

// h = (H - vertical padding - spacing * (rows - 1)) / rows, along one axis of the grid.
float CellLength(const Engine::UI::GridLayoutGroup& grid, int axis, int count) {
  // Callers must pass a count of at least 1. Width 300, padding 10, spacing 5 and 4 columns give
  // (300 - 10 - 15) / 4 = 68.75.
  const float size = grid.rectTransform().rect().size()[axis];
  const float padding = static_cast<float>(axis == 0 ? grid.padding().horizontal() : grid.padding().vertical());
  const float spacing = grid.spacing()[axis] * static_cast<float>(std::max(count - 1, 0));
  return (size - padding - spacing) / static_cast<float>(count);
}

}  // namespace

void FixedGridLayoutRow::Awake() { _Grid = gameObject().GetComponent<Engine::UI::GridLayoutGroup>(); }
void FixedGridLayoutRow::OnValidate() { Rows = std::max(Rows, 1); }

void FixedGridLayoutRow::SetLayoutHorizontal() {
  if (_Grid.Get() == nullptr) _Grid = gameObject().GetComponent<Engine::UI::GridLayoutGroup>();
  Engine::UI::GridLayoutGroup* grid = _Grid.Get();
  // Rows can be set below 1 without OnValidate running, so it is checked again before the
  // division.
  if (grid == nullptr || Rows < 1) return;
  const float h = CellLength(*grid, 1, Rows);
  grid->SetCellSize(Vector2(WidthRatio * h, h));
}

void FixedGridLayoutColumn::Awake() { _Grid = gameObject().GetComponent<Engine::UI::GridLayoutGroup>(); }
void FixedGridLayoutColumn::OnValidate() { Columns = std::max(Columns, 1); }

void FixedGridLayoutColumn::SetLayoutHorizontal() {
  if (_Grid.Get() == nullptr) _Grid = gameObject().GetComponent<Engine::UI::GridLayoutGroup>();
  Engine::UI::GridLayoutGroup* grid = _Grid.Get();
  if (grid == nullptr || Columns < 1) return;
  // The mirror of the row: the width comes first and the height follows from it, so a width of
  // 68.75 with ratio 2 gives a height of 137.5.
  const float w = CellLength(*grid, 0, Columns);
  grid->SetCellSize(Vector2(w, HeigthRatio * w));
}

}  // namespace Tarvo::Framework::UI

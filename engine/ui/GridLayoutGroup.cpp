/*
 * Computes the size a grid of equal cells asks for, then sizes and places the children in it. Each
 * setter marks the layout dirty just when its value changes. The work runs per axis, horizontal
 * before vertical: a flexible grid derives its row count from the width its rectangle already has,
 * and the placing of both coordinates waits for the vertical step.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine::UI {

namespace {
// How many cells fit along `length`: at least one, and no limit when a cell with its
// spacing takes no room (a zero cell size must not divide by zero).
int CellsThatFit(float length, float cell, float spacing) {
  // n cells need n - 1 gaps, so one spacing is added to the length before dividing: 320 with cells
  // of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps an exact fit from rounding
  // down to 2.
  const float step = cell + spacing;
  if (!(step > 0)) return INT_MAX;
  const float n = std::floor((length + spacing + 0.001f) / step);
  if (!(n >= 1)) return 1;
  // Converting a float beyond the int range is undefined, so large results are capped before the
  // cast.
  return n >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}
}  // namespace

void GridLayoutGroup::SetStartCorner(Corner c) {
  if (c == _startCorner) return;
  _startCorner = c;
  SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
  if (a == _startAxis) return;
  _startAxis = a;
  SetDirty();
}
void GridLayoutGroup::SetCellSize(const Vector2& s) {
  if (s.Equals(_cellSize)) return;
  _cellSize = s;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(const Vector2& s) {
  if (s.Equals(_spacing)) return;
  _spacing = s;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
  if (c == _constraint) return;
  _constraint = c;
  SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
  // Clamped before the comparison, so 0 on a grid already at 1 changes nothing; the count is used
  // as a divisor later and must stay positive.
  n = std::max(1, n);
  if (n == _constraintCount) return;
  _constraintCount = n;
  SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(_rectChildren.size());
  int minColumns = 0, preferredColumns = 0;
  if (_constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = _constraintCount;
  } else if (_constraint == Constraint::FixedRowCount) {
    // Rounds up to whole columns: 7 children in 3 rows need 3. The 0.001 stops a quotient a hair
    // above a whole number from adding an empty column.
    minColumns = preferredColumns =
        static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f));
  } else {
    minColumns = 1;
    // Prefers a roughly square block, so 10 children ask for 4 columns, while the minimum is a
    // single column.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = static_cast<float>(_padding.horizontal());
  // Each column is counted with its spacing and the surplus one is taken off: 3 columns of 100,
  // spacing 10 and padding 20 make 20 + 330 - 10 = 340.
  SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                        pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(_rectChildren.size());
  int minRows = 0;
  if (_constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f));
  } else if (_constraint == Constraint::FixedRowCount) {
    minRows = _constraintCount;
  } else {
    // Reads the current width, so the horizontal layout must have been applied first; with a stale
    // width the row count would belong to the old shape.
    const float width = rectTransform().rect().width - static_cast<float>(_padding.horizontal());
    const int cellCountX = CellsThatFit(width, _cellSize.x, _spacing.x);
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
  }
  const float space = static_cast<float>(_padding.vertical()) + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) -
                      _spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(_rectChildren.size());
  if (axis == 0) {
    // The horizontal step sizes every cell; the vertical step places them.
    for (RectTransform* child : _rectChildren) {
      // Both anchors sit on the parent's top left corner, and with coinciding anchors the size
      // delta is the child's size itself.
      child->SetAnchorMin(Vector2::up);
      child->SetAnchorMax(Vector2::up);
      child->SetSizeDelta(_cellSize);
    }
    return;
  }
  const Rect r = rectTransform().rect();
  int cellCountX = 1, cellCountY = 1;
  if (_constraint == Constraint::FixedColumnCount) {
    cellCountX = _constraintCount;
    // Whole-number division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (_constraint == Constraint::FixedRowCount) {
    cellCountY = _constraintCount;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    cellCountX = CellsThatFit(r.width - static_cast<float>(_padding.horizontal()), _cellSize.x, _spacing.x);
    cellCountY = CellsThatFit(r.height - static_cast<float>(_padding.vertical()), _cellSize.y, _spacing.y);
  }
  // The corner's value holds two flags: odd means right, 2 and above means lower. LowerLeft = 2
  // gives cornerX 0 and cornerY 1.
  const int cornerX = static_cast<int>(_startCorner) % 2;
  const int cornerY = static_cast<int>(_startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  auto ceilDiv = [](int a, int b) { return static_cast<int>(std::ceil(static_cast<float>(a) / static_cast<float>(b))); };
  if (_startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Cuts the capacity down to the cells in use, so that alignment works on the visible block:
    // room for 5 columns with 3 children counts as 3. The inner max keeps the upper bound at 1 or
    // more for an empty group, as std::clamp requires.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
  }
  const Vector2 required(static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
                         static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y);
  const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    int posX, posY;
    if (_startAxis == Axis::Horizontal) {
      // With 3 cells along the main axis, child 5 lands in column 2, row 1; starting vertically it
      // lands in column 1, row 2.
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrors within the used block, so from a right corner the first of 3 columns becomes column
    // 2 and a part-filled last row sits against the right side.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    RectTransform& child = *_rectChildren[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(posX), _cellSize.x);
    SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(posY), _cellSize.y);
  }
}

}  // namespace Engine::UI

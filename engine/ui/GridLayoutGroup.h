// GridLayoutGroup: places the children in cells of a fixed size, row by row (or
// column by column), from a start corner, with spacing; the block of cells is aligned
// in the group by the child alignment. The constraint fixes the column or the row
// count; flexible fits as many cells as the rectangle holds.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner() const { return _startCorner; }
  Axis startAxis() const { return _startAxis; }
  Vector2 cellSize() const { return _cellSize; }
  Vector2 spacing() const { return _spacing; }
  Constraint constraint() const { return _constraint; }
  int constraintCount() const { return _constraintCount; }
  void SetStartCorner(Corner c);
  void SetStartAxis(Axis a);
  void SetCellSize(const Vector2& s);
  void SetSpacing(const Vector2& s);
  void SetConstraint(Constraint c);
  // At least 1.
  void SetConstraintCount(int n);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);

  Corner _startCorner = Corner::UpperLeft;
  Axis _startAxis = Axis::Horizontal;
  Vector2 _cellSize{100.0f, 100.0f};
  Vector2 _spacing;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace Engine::UI

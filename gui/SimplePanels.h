// The simple panels, each a way to give children their render areas (S is the
// panel's ScaleFactor, which every child takes; "area" is the render area less
// the padding):
//   CanvasPanel  at the child's own X, Y (plus left and top margin), times S
//   DockPanel    strips cut from what earlier children left; the last fills the rest
//   StackPanel   one after another, vertical or horizontal
//   WrapPanel    in lines that wrap at the area's edge
//   UniformGrid  in Rows x Columns equal cells (with spans)
// Orientation, LastChildFill, Rows and Columns do not invalidate: they take effect
// at the panel's next layout.
#pragma once

#include "gui/Panel.h"

namespace Tarvo::Framework::GUI {

class CanvasPanel : public Panel {
 public:
  void UpdateLayout() override;
};

class DockPanel : public Panel {
 public:
  bool LastChildFill = true;
  void UpdateLayout() override;
};

class StackPanel : public Panel {
 public:
  virtual GUI::Orientation Orientation() const { return _Orientation; }
  virtual void SetOrientation(GUI::Orientation o) { _Orientation = o; }
  // Vertical: padding plus the children's heights and margins, at least Height
  // (horizontal: the widths and margins without padding, at least Width); unscaled.
  float LayoutWidth() const override;
  float LayoutHeight() const override;
  void UpdateLayout() override;

 protected:
  void OnLayoutChanged() override;

 private:
  GUI::Orientation _Orientation = GUI::Orientation::Vertical;
  mutable float _LayoutHeight = 0, _LayoutWidth = 0;
  mutable bool _UpdateLayoutHeight = true, _UpdateLayoutWidth = true;
};

class WrapPanel : public Panel {
 public:
  GUI::Orientation Orientation = GUI::Orientation::Horizontal;
  // The greatest right and bottom edges of the children at the last layout (GUI coordinates).
  float LayoutWidth() const override { return _LayoutW; }
  float LayoutHeight() const override { return _LayoutH; }
  void UpdateLayout() override;

 protected:
  // Only children wholly inside the panel's render area are drawn.
  void Render() override;

 private:
  float _LayoutW = 0, _LayoutH = 0;
};

class UniformGrid : public Panel {
 public:
  int Rows() const { return _Rows; }
  void SetRows(int rows);
  int Columns() const { return _Columns; }
  void SetColumns(int columns);
  void UpdateLayout() override;

 protected:
  virtual void OnChanged() {}

 private:
  int _Rows = 4, _Columns = 4;
};

}  // namespace Tarvo::Framework::GUI

#include "gui/SimplePanels.h"

#include <algorithm>

namespace Tarvo::Framework::GUI {

using Engine::Rect;

// ---- CanvasPanel ----

void CanvasPanel::UpdateLayout() {
  ScaleChildren();
  const Rect area = RenderAreaShrinksByPadding();
  const float s = ScaleFactor();
  for (const auto& c : Controls().List()) {
    if (!c) continue;
    const Thickness m = c->Margin();
    c->SetRenderArea(Rect(area.x + (c->X() + m.Left()) * s, area.y + (c->Y() + m.Top()) * s, c->LayoutWidth() * s,
                          c->LayoutHeight() * s));
  }
}

// ---- DockPanel ----

void DockPanel::UpdateLayout() {
  ScaleChildren();
  const float s = ScaleFactor();
  Rect rest = RenderAreaShrinksByPadding();
  const int last = Controls().Count() - 1;
  for (int i = 0; i <= last && i < Controls().Count(); ++i) {
    BaseControl* c = Controls()[i].get();
    if (c == nullptr) continue;
    if (rest.width == 0 || rest.height == 0) {
      c->SetRenderArea(rest);
      continue;
    }
    const Thickness m = c->Margin();
    Rect slot = rest;
    if (!(i == last && LastChildFill)) {
      switch (c->Dock()) {
        case GUI::Dock::Left: {
          slot.width = (c->LayoutWidth() + m.Left() + m.Right()) * s;
          if (slot.xMax() > rest.xMax()) slot.width = rest.xMax() - slot.x;
          const float right = rest.xMax();
          rest.x = slot.xMax();
          rest.width = right - rest.x;
          break;
        }
        case GUI::Dock::Top: {
          slot.height = (c->LayoutHeight() + m.Top() + m.Bottom()) * s;
          if (slot.yMax() > rest.yMax()) slot.height = rest.yMax() - slot.y;
          const float bottom = rest.yMax();
          rest.y = slot.yMax();
          rest.height = bottom - rest.y;
          break;
        }
        case GUI::Dock::Right: {
          const float w = (c->LayoutWidth() + m.Left() + m.Right()) * s;
          slot.x = rest.xMax() - w;
          slot.width = w;
          if (slot.x < rest.x) {
            slot.width = rest.xMax() - rest.x;
            slot.x = rest.x;
          }
          rest.width = slot.x - rest.x;
          break;
        }
        case GUI::Dock::Bottom: {
          const float h = (c->LayoutHeight() + m.Top() + m.Bottom()) * s;
          slot.y = rest.yMax() - h;
          slot.height = h;
          if (slot.y < rest.y) {
            slot.height = rest.yMax() - rest.y;
            slot.y = rest.y;
          }
          rest.height = slot.y - rest.y;
          break;
        }
      }
    }
    // Margins were scaled when the slot was cut; inside it they are not.
    c->SetRenderArea(Rect(slot.x + m.Left(), slot.y + m.Top(), slot.width - m.Left() - m.Right(),
                          slot.height - m.Top() - m.Bottom()));
  }
}

// ---- StackPanel ----

void StackPanel::OnLayoutChanged() {
  _UpdateLayoutHeight = _UpdateLayoutWidth = true;
  Panel::OnLayoutChanged();
}

float StackPanel::LayoutHeight() const {
  if (Visibility() == GUI::Visibility::Collapsed) return 0.0f;
  if (Orientation() != GUI::Orientation::Vertical) return Height();
  if (_UpdateLayoutHeight) {
    const Thickness p = Padding();
    float sum = p.Top() + p.Bottom();
    for (const auto& c : Controls().List()) {
      if (!c || c->Visibility() == GUI::Visibility::Collapsed) continue;
      const Thickness m = c->Margin();
      sum += c->LayoutHeight() + m.Top() + m.Bottom();
    }
    _LayoutHeight = sum;
    _UpdateLayoutHeight = false;
  }
  return std::max(_LayoutHeight, Height());
}

float StackPanel::LayoutWidth() const {
  if (Visibility() == GUI::Visibility::Collapsed) return 0.0f;
  if (Orientation() != GUI::Orientation::Horizontal) return Width();
  if (_UpdateLayoutWidth) {
    float sum = 0;
    for (const auto& c : Controls().List()) {
      if (!c || c->Visibility() == GUI::Visibility::Collapsed) continue;
      const Thickness m = c->Margin();
      sum += c->LayoutWidth() + m.Left() + m.Right();
    }
    _LayoutWidth = sum;
    _UpdateLayoutWidth = false;
  }
  return std::max(_LayoutWidth, Width());
}

namespace {

// The cross-axis place of a centred child: centred, then kept inside the margins
// where there is room.
float Centred(float start, float extent, float size, float marginBefore, float marginAfter) {
  const float end = start + extent;
  float v = std::max(start, start + (extent - size) * 0.5f);
  if (v < start + marginBefore) {
    v = std::min(start + marginBefore, end - size);
  } else if (v + size > end - marginAfter) {
    v = std::max(end - size - marginAfter, std::min(v, start + marginBefore));
  }
  return v;
}

}  // namespace

void StackPanel::UpdateLayout() {
  ScaleChildren();
  const float s = ScaleFactor();
  Rect rest = RenderAreaShrinksByPadding();
  const GUI::Orientation o = Orientation();
  if (o == GUI::Orientation::Vertical || o == GUI::Orientation::Horizontal) {
    for (const auto& c : Controls().List()) {
      if (!c) continue;
      const Thickness m = c->Margin();
      Rect slot = rest;
      if (o == GUI::Orientation::Vertical) {
        slot.y = rest.y + m.Top() * s;
        slot.height = c->LayoutHeight() * s;
        const float bottom = rest.yMax();
        rest.y = slot.yMax() + m.Bottom() * s;
        rest.height = std::max(0.0f, bottom - rest.y);
        slot.width = c->LayoutWidth() * s;
        switch (c->HorizontalAlignment()) {
          case GUI::HorizontalAlignment::Left: slot.x = rest.x + m.Left(); break;
          case GUI::HorizontalAlignment::Right: slot.x = rest.xMax() - slot.width - m.Right(); break;
          case GUI::HorizontalAlignment::Stretch:
            slot.width = rest.width - m.Left() - m.Right();
            slot.x = rest.x + m.Left();
            if (slot.xMax() > rest.xMax()) slot.x = rest.xMax() - slot.width;
            break;
          case GUI::HorizontalAlignment::Center:
            slot.x = Centred(rest.x, rest.width, slot.width, m.Left(), m.Right());
            break;
        }
      } else {
        slot.x = rest.x + m.Left() * s;
        slot.width = c->LayoutWidth() * s;
        const float right = rest.xMax();
        rest.x = slot.xMax() + m.Right() * s;
        rest.width = std::max(0.0f, right - rest.x);
        slot.height = c->LayoutHeight() * s;
        switch (c->VerticalAlignment()) {
          case GUI::VerticalAlignment::Top: slot.y = rest.y + m.Top() * s; break;
          case GUI::VerticalAlignment::Bottom: slot.y = rest.yMax() - slot.height - m.Bottom(); break;
          case GUI::VerticalAlignment::Stretch:
            slot.height = rest.height - m.Top() - m.Bottom();
            slot.y = rest.y + m.Top();
            break;
          case GUI::VerticalAlignment::Center:
            slot.y = Centred(rest.y, rest.height, slot.height, m.Top(), m.Bottom());
            break;
        }
        if (slot.yMax() > rest.yMax()) slot.y = rest.yMax() - slot.height;
      }
      c->SetRenderArea(slot);
    }
  }
  _UpdateLayoutHeight = _UpdateLayoutWidth = true;
}

// ---- WrapPanel ----

void WrapPanel::UpdateLayout() {
  ScaleChildren();
  const float s = ScaleFactor();
  const Rect area = RenderAreaShrinksByPadding();
  _LayoutW = _LayoutH = 0;
  const bool horizontal = Orientation == GUI::Orientation::Horizontal;
  float cursor = horizontal ? area.x : area.y;  // along the line
  float line = horizontal ? area.y : area.x;    // the line's start across
  float next = line;                            // where the next line starts
  for (const auto& c : Controls().List()) {
    if (!c) continue;
    const Thickness m = c->Margin();
    const float w = (m.Left() + m.Right() + c->LayoutWidth()) * s;
    const float h = (m.Top() + m.Bottom() + c->LayoutHeight()) * s;
    Rect cell = horizontal ? Rect(cursor, line, w, h) : Rect(line, cursor, w, h);
    if (horizontal && cell.xMax() > area.xMax()) {
      cell.x = area.x;
      cell.y = next;
      line = next;
    } else if (!horizontal && cell.yMax() > area.yMax()) {
      cell.x = next;
      cell.y = area.y;
      line = next;
    }
    cursor = horizontal ? cell.xMax() : cell.yMax();
    next = std::max(next, horizontal ? cell.yMax() : cell.xMax());
    // The advance is scaled; the child's own size and margins are not.
    const Rect r(cell.x + m.Left(), cell.y + m.Top(), c->LayoutWidth(), c->LayoutHeight());
    c->SetRenderArea(r);
    _LayoutW = std::max(_LayoutW, c->RenderArea().xMax());
    _LayoutH = std::max(_LayoutH, c->RenderArea().yMax());
  }
}

void WrapPanel::Render() {
  const Rect& a = RenderArea();
  auto e = Controls().GetEnumerator();
  while (e.MoveNext()) {
    BaseControl* c = e.Current();
    const Rect& r = c->RenderArea();
    if (r.x >= a.x && r.y >= a.y && r.xMax() <= a.xMax() && r.yMax() <= a.yMax()) c->OnGUI();
  }
}

// ---- UniformGrid ----

void UniformGrid::SetRows(int rows) {
  if (rows == _Rows) return;
  _Rows = rows;
  OnChanged();
}

void UniformGrid::SetColumns(int columns) {
  if (columns == _Columns) return;
  _Columns = columns;
  OnChanged();
}

void UniformGrid::UpdateLayout() {
  ScaleChildren();
  const Rect area = RenderAreaShrinksByPadding();
  const bool cells = _Rows > 0 && _Columns > 0;
  const int rows = std::max(1, _Rows), cols = std::max(1, _Columns);
  auto cell = [&](int r, int c) {
    if (!cells) return Rect(0, 0, 0, 0);
    const float w = area.width / static_cast<float>(cols), h = area.height / static_cast<float>(rows);
    return Rect(area.x + w * static_cast<float>(c), area.y + h * static_cast<float>(r), w, h);
  };
  for (const auto& child : Controls().List()) {
    if (!child) continue;
    const int r = std::clamp(child->Row(), 0, rows - 1);
    const int c = std::clamp(child->Column(), 0, cols - 1);
    Rect box = cell(r, c);
    if (child->RowSpan() > 1) box.height = cell(std::min(r + child->RowSpan() - 1, rows - 1), c).yMax() - box.y;
    if (child->ColumnSpan() > 1) box.width = cell(r, std::min(c + child->ColumnSpan() - 1, cols - 1)).xMax() - box.x;
    SetControlRenderArea(*child, box);
  }
}

}  // namespace Tarvo::Framework::GUI

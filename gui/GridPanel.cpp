#include "gui/GridPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework::GUI {

GridLength::GridLength(float value, GridUnitType type) {
  if (std::isnan(value)) throw Engine::ArgumentException("Invalid constructor parameter (value is NaN)");
  if (std::isinf(value)) throw Engine::ArgumentException("Invalid constructor parameter (value is Infinity)");
  if (type != GridUnitType::Auto && type != GridUnitType::Pixel && type != GridUnitType::Star)
    throw Engine::ArgumentException("Invalid constructor parameter (Unknown GridUnitType)");
  _UnitType = type;
  _UnitValue = type == GridUnitType::Auto ? 0.0f : value;
}

std::string GridLength::ToString() const {
  static const char* const names[] = {"Auto", "Pixel", "Star"};
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, _UnitValue);
  std::string value(buf, ec == std::errc() ? end : buf);
  for (char& c : value)
    if (c == 'e') c = 'E';
  return std::string("Type : ") + names[static_cast<int>(_UnitType)] + ", Value : " + value;
}

void DefinitionBase::SetLength(const GridLength& length) {
  if (length == _Length) return;
  _Length = length;
  Change.Raise();
}

void DefinitionBase::SetMaxLength(float value) {
  if (value == _Max) return;
  _Max = value < _Min ? _Min : value;
  Change.Raise();
}

void DefinitionBase::SetMinLength(float value) {
  if (value == _Min) return;
  if (value < 0) value = 0;
  if (value > _Max) value = _Max;
  _Min = value;
  Change.Raise();
}

GridPanel::GridPanel() {
  _ColumnDefinitions.Change.Add(this, &GridPanel::RowColumnDefinitions_Change);
  _RowDefinitions.Change.Add(this, &GridPanel::RowColumnDefinitions_Change);
}

GridPanel::~GridPanel() {
  _ColumnDefinitions.Change.Remove(this, &GridPanel::RowColumnDefinitions_Change);
  _RowDefinitions.Change.Remove(this, &GridPanel::RowColumnDefinitions_Change);
}

namespace {
// The maximum holds only while the minimum is below it.
float Limit(float size, const DefinitionBase& d) {
  if (size < d.MinLength()) return d.MinLength();
  if (size > d.MaxLength() && d.MinLength() < d.MaxLength()) return d.MaxLength();
  return size;
}
}  // namespace

template <class D>
void GridPanel::CalcLayout(const DefinitionCollection<D>& defs, bool columns, const Engine::Rect& area,
                           std::vector<Engine::Vector2>& out) const {
  const float start = columns ? area.x : area.y;
  const float extent = columns ? area.width : area.height;
  const float end = start + extent;
  out.clear();
  if (defs.Count() == 0) {
    out.emplace_back(start, extent);
    return;
  }
  const float s = ScaleFactor();
  out.resize(static_cast<size_t>(defs.Count()), Engine::Vector2(0, 0));
  float total = 0.0f, starSum = 0.0f;
  for (int i = 0; i < defs.Count(); ++i) {
    const D& d = *defs[i];
    Engine::Vector2& col = out[static_cast<size_t>(i)];
    col.x = i == 0 ? start : out[static_cast<size_t>(i) - 1].x + out[static_cast<size_t>(i) - 1].y;
    switch (d.Length().UnitType()) {
      case GridUnitType::Pixel: col.y = d.Length().Value() * s; break;
      case GridUnitType::Auto: {
        float need = 0.0f;
        for (const auto& c : Controls().List()) {
          if (!c) continue;
          const int first = columns ? c->Column() : c->Row();
          const int span = columns ? c->ColumnSpan() : c->RowSpan();
          if (first + span - 1 != i) continue;
          const Thickness m = c->Margin();
          float req = ((columns ? c->LayoutWidth() : c->LayoutHeight()) + (columns ? m.Horizontal() : m.Vertical())) * s;
          for (int k = first; k < i; ++k) req -= out[static_cast<size_t>(k)].y;
          need = std::max(need, req);
        }
        col.y = Limit(need, d);
        break;
      }
      case GridUnitType::Star:
        col.y = 0.0f;
        starSum += std::max(d.Length().Value(), 1.0f);
        break;
    }
    if (col.x + col.y > end) col.y = end - col.x;
    total += col.y;
  }
  const float free = extent - total;
  if (starSum > 0.0f && free > 0.0f) {
    for (int i = 0; i < defs.Count(); ++i) {
      const D& d = *defs[i];
      if (d.Length().IsStar()) out[static_cast<size_t>(i)].y = Limit(free / starSum * d.Length().Value(), d);
    }
  }
  float x = start;
  for (int i = 0; i < defs.Count(); ++i) {
    Engine::Vector2& col = out[static_cast<size_t>(i)];
    col.x = x;
    x += col.y;
    defs[i]->SetRenderLength(col.y);
  }
}

void GridPanel::UpdateLayout() {
  const Engine::Rect area = RenderAreaShrinksByPadding();
  CalcLayout(_ColumnDefinitions, true, area, _Columns);
  CalcLayout(_RowDefinitions, false, area, _Rows);
  const int lastRow = static_cast<int>(_Rows.size()) - 1;
  const int lastColumn = static_cast<int>(_Columns.size()) - 1;
  for (const auto& c : Controls().List()) {
    if (!c) continue;
    c->SetScaleFactor(ScaleFactor());
    const int r = std::clamp(c->Row(), 0, lastRow);
    const int k = std::clamp(c->Column(), 0, lastColumn);
    const Engine::Vector2 col = _Columns[static_cast<size_t>(k)];
    const Engine::Vector2 row = _Rows[static_cast<size_t>(r)];
    Engine::Rect cell(col.x, row.x, col.y, row.y);
    if (c->RowSpan() > 1) {
      const Engine::Vector2 last = _Rows[static_cast<size_t>(std::min(r + c->RowSpan() - 1, lastRow))];
      cell.height = last.x + last.y - cell.y;
    }
    if (c->ColumnSpan() > 1) {
      const Engine::Vector2 last = _Columns[static_cast<size_t>(std::min(k + c->ColumnSpan() - 1, lastColumn))];
      cell.width = last.x + last.y - cell.x;
    }
    SetControlRenderArea(*c, cell);
  }
}

}  // namespace Tarvo::Framework::GUI

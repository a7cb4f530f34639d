#include "gui/ScrollView.h"

#include <algorithm>

#include "engine/gui/GUI.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

namespace {
bool Near(Engine::Vector2 a, Engine::Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
}  // namespace

ScrollView::ScrollView() { Panel::SetPadding(Thickness(0, 0, _ScrollbarThickness, 0)); }

void ScrollView::SetScrollPosition(Engine::Vector2 p) {
  if (!Near(p, _ScrollPosition)) _ScrollPosition = p;
}
void ScrollView::SetScrollX(float x) {
  if (x != _ScrollPosition.x) _ScrollPosition.x = x;
}
void ScrollView::SetScrollY(float y) {
  if (y != _ScrollPosition.y) _ScrollPosition.y = y;
}

Thickness ScrollView::Padding() const {
  const Thickness stored = Panel::Padding();
  if (_IgnoreScrollbarThickness) return stored;
  return Thickness(stored.Left(), stored.Top(), stored.Right() - _ScrollbarThickness, stored.Bottom());
}

void ScrollView::SetPadding(const Thickness& p) {
  Panel::SetPadding(Thickness(p.Left(), p.Top(), p.Right() + _ScrollbarThickness, p.Bottom()));
}

void ScrollView::SetScrollbarThickness(float thickness) {
  const Thickness user = Padding();
  _ScrollbarThickness = thickness;
  SetPadding(user);
}

void ScrollView::BeginRender() {
  _IgnoreScrollbarThickness = true;
  CanvasPanel::BeginRender();
  _IgnoreScrollbarThickness = false;
  const Engine::Rect area = RenderAreaShrinksByPadding();
  const Engine::Rect& desired = DesiredSize();
  _ViewRect = Engine::Rect(desired.x, desired.y, std::max(desired.width, area.width - _ScrollbarThickness),
                           std::max(desired.height, area.height));
  const Engine::Vector2 p =
      HorizontalScrollbarStyle && VerticalScrollbarStyle
          ? G::GUI::BeginScrollView(area, _ScrollPosition, _ViewRect, AlwayShowHorizontal, AlwayShowVertical,
                                    *HorizontalScrollbarStyle, *VerticalScrollbarStyle)
          : G::GUI::BeginScrollView(area, _ScrollPosition, _ViewRect, AlwayShowHorizontal, AlwayShowVertical);
  SetScrollPosition(p);
}

void ScrollView::EndRender() {
  G::GUI::EndScrollView(HandleScrollWheel);
  CanvasPanel::EndRender();
}

void Group::BeginRender() {
  CanvasPanel::BeginRender();
  if (Style) {
    G::GUI::BeginGroup(RenderArea(), Content(), *Style);
  } else {
    G::GUI::BeginGroup(RenderArea());
  }
}

void Group::EndRender() {
  G::GUI::EndGroup();
  CanvasPanel::EndRender();
}

}  // namespace Tarvo::Framework::GUI

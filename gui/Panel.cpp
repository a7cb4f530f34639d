#include "gui/Panel.h"

#include <algorithm>
#include <climits>
#include <typeinfo>

namespace Tarvo::Framework::GUI {

Panel::Panel() { _Controls.LayoutChange.Add(this, &Panel::Controls_LayoutChange); }

Panel::~Panel() { _Controls.LayoutChange.Remove(this, &Panel::Controls_LayoutChange); }

void Panel::SetPadding(const Thickness& padding) {
  _Padding = padding;
  Invalidate();
}

void Panel::OnRenderAreaChanged() {
  Invalidate();
  BaseControl::OnRenderAreaChanged();
}

void Panel::OnLayoutChanged() {
  Invalidate();
  BaseControl::OnLayoutChanged();
}

void Panel::Controls_LayoutChange(BaseControlCollection*, const Engine::EventArgs&) { OnLayoutChanged(); }

Engine::Rect Panel::RenderAreaShrinksByPadding() const {
  const Thickness p = Padding();
  const Engine::Rect& r = RenderArea();
  return {r.x + p.Left(), r.y + p.Top(), r.width - p.Horizontal(), r.height - p.Vertical()};
}

void Panel::ScaleChildren() {
  for (const auto& c : _Controls.List())
    if (c) c->SetScaleFactor(ScaleFactor());
}

void Panel::UpdateLayoutRecursive() {
  if (!_Invalidate) return;
  UpdateLayout();
  _Invalidate = false;
  for (const auto& c : _Controls.List())
    if (c && c->ControlType() == GUI::ControlType::Panel) static_cast<Panel&>(*c).UpdateLayoutRecursive();
  // A child that resized itself (AutoWidth, AutoHeight) invalidated this panel:
  // it stays so, for the next pass.
  const bool again = _Invalidate;
  const Engine::Vector2 o = RenderArea().position();
  Engine::Vector2 lo, hi;
  for (const auto& c : _Controls.List()) {
    if (!c) continue;
    const Engine::Rect& r = c->RenderArea();
    lo = {std::min(lo.x, r.x - o.x), std::min(lo.y, r.y - o.y)};
    hi = {std::max(hi.x, r.xMax() - o.x), std::max(hi.y, r.yMax() - o.y)};
  }
  _DesiredSize = Engine::Rect(o.x + lo.x, o.y + lo.y, hi.x - lo.x, hi.y - lo.y);
  if (AutoWidth) SetWidth(_DesiredSize.width);
  if (AutoHeight) SetHeight(_DesiredSize.height);
  // Its own auto size leaves this panel laid out (and its parents invalid).
  _Invalidate = again;
}

void Panel::BeginRender() {
  if (FillToParent) {
    if (auto* parent = dynamic_cast<BaseControl*>(Parent())) {
      const Engine::Rect area(0, 0, parent->RenderArea().width, parent->RenderArea().height);
      SetRenderArea(area);
      SetPosition(area);
    }
  }
  BaseControl::BeginRender();
}

void Panel::Render() {
  auto e = _Controls.GetEnumerator();
  while (e.MoveNext()) e.Current()->OnGUI();
}

void Panel::HandleEvent(Engine::GUI::Event* e) {
  if (e == nullptr || e->type == Engine::GUI::EventType::Used) return;
  if (IsInScrollView && !IsHandlingEventInternal) return;
  IControl* frame = OwnerFrameNode();
  // Children a handler removes stay alive until the walk ends.
  const BaseControlCollection::Walk walk(_Controls);
  for (int i = _Controls.Count() - 1; i >= 0; --i) {
    // A handler may have removed children meanwhile.
    if (i >= _Controls.Count()) continue;
    BaseControl* const child = _Controls[i].get();
    if (child == nullptr || (frame != nullptr && frame->IsHandedBeforeTheGrid(child))) continue;
    if (child->Visibility() == GUI::Visibility::Visible) child->HandleEvent(e);
    if (e->type == Engine::GUI::EventType::Used) break;
  }
  if (e->type != Engine::GUI::EventType::Used) {
    BaseHandleEvent(e);
    return;
  }
  // A child used the event; the panel's own mouse events are still raised, from
  // the event as it came.
  Engine::GUI::Event own = *e;
  own.type = own.rawType;
  BaseHandleEvent(&own);
}

bool Panel::HandleCommand(const UICommand& command) {
  for (const auto& c : std::vector<std::shared_ptr<BaseControl>>(_Controls.List())) {
    if (!c) continue;
    const Engine::Rect& r = c->RenderArea();
    const Engine::Vector2 p = command.MousePosition;
    const bool inside = p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax();
    if (inside && c->HandleCommand(command)) return true;
  }
  return false;
}

bool Panel::IsInHierarchy(const BaseControl* c) const {
  if (c == this) return true;
  for (const auto& child : _Controls.List())
    if (child && child->IsInHierarchy(c)) return true;
  return false;
}

BaseControl* Panel::GetControlAtPoint(Engine::Vector2 p) {
  if (!Contains(p)) return nullptr;
  for (const auto& child : _Controls.List())
    if (child)
      if (BaseControl* hit = child->GetControlAtPoint(p)) return hit;
  return this;
}

Control* Panel::FindControlByName(const std::string& controlName) const {
  for (const auto& child : _Controls.List()) {
    if (!child) continue;
    if (child->ControlType() == GUI::ControlType::Control) {
      auto* control = dynamic_cast<Control*>(child.get());
      if (control == nullptr) throw std::bad_cast();
      if (control->Name() == controlName) return control;
    } else if (child->ControlType() == GUI::ControlType::Panel) {
      auto* panel = dynamic_cast<Panel*>(child.get());
      if (panel == nullptr) throw std::bad_cast();
      if (Control* found = panel->FindControlByName(controlName)) return found;
    }
  }
  return nullptr;
}

namespace {
IFocusable& AsFocusable(BaseControl& c) {
  auto* f = dynamic_cast<IFocusable*>(&c);
  if (f == nullptr) throw std::bad_cast();
  return *f;
}
Panel* AsPanel(BaseControl& c) {
  if (c.ControlType() != GUI::ControlType::Panel) return nullptr;
  auto* p = dynamic_cast<Panel*>(&c);
  if (p == nullptr) throw std::bad_cast();
  return p;
}
}  // namespace

IFocusable* Panel::FindControlByMaxTabIndexBefore(int lower, int before) const {
  IFocusable* best = nullptr;
  int bound = lower;
  for (const auto& child : _Controls.List()) {
    if (!child || !child->IsEnabled()) continue;  // a disabled panel hides its subtree
    if (child->IsFocusable()) {
      IFocusable& f = AsFocusable(*child);
      if (f.TabIndex() < before && f.TabIndex() > bound) {
        best = &f;
        bound = f.TabIndex();
      }
    } else if (Panel* panel = AsPanel(*child)) {
      IFocusable* found = panel->FindControlByMaxTabIndexBefore(bound, before);
      if (found != nullptr && (best == nullptr || found->TabIndex() > best->TabIndex())) best = found;
      if (best != nullptr) bound = best->TabIndex();
    }
  }
  return best;
}

IFocusable* Panel::FindControlByMinTabIndexAfter(int upper, int after) const {
  IFocusable* best = nullptr;
  int bound = upper;
  for (const auto& child : _Controls.List()) {
    if (!child || !child->IsEnabled()) continue;
    if (child->IsFocusable()) {
      IFocusable& f = AsFocusable(*child);
      if (f.TabIndex() > after && f.TabIndex() < bound) {
        best = &f;
        bound = f.TabIndex();
      }
    } else if (Panel* panel = AsPanel(*child)) {
      IFocusable* found = panel->FindControlByMinTabIndexAfter(bound, after);
      if (found != nullptr && (best == nullptr || found->TabIndex() < best->TabIndex())) best = found;
      if (best != nullptr) bound = best->TabIndex();
    }
  }
  return best;
}

IFocusable* Panel::FindControlByMaxTabIndex() const { return FindControlByMaxTabIndexBefore(INT_MIN, INT_MAX); }
IFocusable* Panel::FindControlByMaxTabIndexBefore(int before) const { return FindControlByMaxTabIndexBefore(INT_MIN, before); }
IFocusable* Panel::FindControlByMinTabIndex() const { return FindControlByMinTabIndexAfter(INT_MAX, INT_MIN); }
IFocusable* Panel::FindControlByMinTabIndexAfter(int tabIndex) const { return FindControlByMinTabIndexAfter(INT_MAX, tabIndex); }

IFocusable* Panel::FindControlByTabIndex(unsigned tabIndex) const {
  for (const auto& child : _Controls.List()) {
    if (!child || !child->IsEnabled()) continue;
    if (child->IsFocusable()) {
      IFocusable& f = AsFocusable(*child);
      if (static_cast<unsigned>(f.TabIndex()) == tabIndex) return &f;
    } else if (Panel* panel = AsPanel(*child)) {
      if (IFocusable* found = panel->FindControlByTabIndex(tabIndex)) return found;
    }
  }
  return nullptr;
}

void Panel::SetControlRenderArea(BaseControl& c, const Engine::Rect& cell) {
  const Thickness m = c.Margin();
  float h = std::min(c.LayoutHeight(), cell.height);
  float y = cell.y;
  switch (c.VerticalAlignment()) {
    case GUI::VerticalAlignment::Top: y = std::min(cell.y + m.Top(), cell.yMax() - h); break;
    case GUI::VerticalAlignment::Center: y = cell.y + (cell.height - h) * 0.5f; break;
    case GUI::VerticalAlignment::Bottom: y = std::max(cell.y, cell.yMax() - h - m.Bottom()); break;
    case GUI::VerticalAlignment::Stretch:
      h = cell.height - m.Top() - m.Bottom();
      y = cell.y + m.Top();
      break;
  }
  float w = std::min(c.LayoutWidth(), cell.width);
  float x = cell.x;
  switch (c.HorizontalAlignment()) {
    case GUI::HorizontalAlignment::Left: x = std::min(cell.x + m.Left(), cell.xMax() - w); break;
    case GUI::HorizontalAlignment::Center: x = cell.x + (cell.width - w) * 0.5f; break;
    case GUI::HorizontalAlignment::Right: x = std::max(cell.x, cell.xMax() - w - m.Right()); break;
    case GUI::HorizontalAlignment::Stretch:
      w = cell.width - m.Left() - m.Right();
      x = cell.x + m.Left();
      break;
  }
  c.SetRenderArea(Engine::Rect(x, y, w, h));
}

}  // namespace Tarvo::Framework::GUI

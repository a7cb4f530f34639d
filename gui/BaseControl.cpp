#include "gui/BaseControl.h"

#include <typeinfo>

#include "base/helpers/MathHelper.h"
#include "engine/gui/GUI.h"
#include "gui/Panel.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

bool BaseControl::IsEnabled() const {
  if (_Parent != nullptr && !_Parent->IsEnabled()) return false;
  return _IsEnabled;
}

void BaseControl::SetPosition(const Engine::Rect& position) {
  if (position == _Position) return;
  _Position = position;
  OnPositionChanged();
}

void BaseControl::SetX(float x) {
  if (x == _Position.x) return;
  _Position.x = x;
  OnPositionChanged();
}

void BaseControl::SetY(float y) {
  if (y == _Position.y) return;
  _Position.y = y;
  OnPositionChanged();
}

void BaseControl::SetWidth(float width) {
  if (width == _Position.width) return;
  _Position.width = width;
  OnPositionChanged();
}

void BaseControl::SetHeight(float height) {
  if (height == _Position.height) return;
  _Position.height = height;
  OnPositionChanged();
}

float BaseControl::LayoutWidth() const { return _Visibility == GUI::Visibility::Collapsed ? 0.0f : _Position.width; }
float BaseControl::LayoutHeight() const { return _Visibility == GUI::Visibility::Collapsed ? 0.0f : _Position.height; }

GUI::Size BaseControl::RenderSize() const {
  // Layouts make negative extents by design (margins wider than the cell): they
  // have no size rather than being an error.
  return GUI::Size(std::max(0.0f, _RenderArea.width), std::max(0.0f, _RenderArea.height));
}

Thickness BaseControl::Margin() const { return _Visibility == GUI::Visibility::Collapsed ? Thickness::Empty : _Margin; }

void BaseControl::SetMargin(const Thickness& margin) {
  if (margin == _Margin) return;
  _Margin = margin;
  OnLayoutChanged();
}

void BaseControl::SetRenderArea(const Engine::Rect& area) {
  // Compared before any rotation: a rotated control stores its bounds, so the same
  // unrotated area counts as a change again.
  if (area == _RenderArea) return;
  Engine::Rect r = area;
  if (RotateRenderArea && _Rotation != 0.0f) r = MathHelper::Rotate(r, _Rotation);
  _RenderArea = r;
  OnRenderAreaChanged();
}

void BaseControl::SetVerticalAlignment(GUI::VerticalAlignment a) {
  if (a == _VerticalAlignment) return;
  _VerticalAlignment = a;
  OnLayoutChanged();
}

void BaseControl::SetHorizontalAlignment(GUI::HorizontalAlignment a) {
  if (a == _HorizontalAlignment) return;
  _HorizontalAlignment = a;
  OnLayoutChanged();
}

void BaseControl::SetDock(GUI::Dock dock) {
  if (dock == _Dock) return;
  _Dock = dock;
  OnLayoutChanged();
}

// The comparison is with the value given, before it is corrected: -3 while 0 is a change.
void BaseControl::SetRow(int row) {
  if (row == _Row) return;
  _Row = row < 0 ? 0 : row;
  OnLayoutChanged();
}

void BaseControl::SetColumn(int column) {
  if (column == _Column) return;
  _Column = column < 0 ? 0 : column;
  OnLayoutChanged();
}

void BaseControl::SetRowSpan(int span) {
  if (span == _RowSpan) return;
  _RowSpan = span < 2 ? 1 : span;
  OnLayoutChanged();
}

void BaseControl::SetColumnSpan(int span) {
  if (span == _ColumnSpan) return;
  _ColumnSpan = span < 2 ? 1 : span;
  OnLayoutChanged();
}

void BaseControl::SetVisibility(GUI::Visibility visibility) {
  if (visibility == _Visibility) return;
  _Visibility = visibility;
  OnVisibilityChanged();
}

IControl* BaseControl::OwnerFrameNode() const {
  for (IControl* p = _Parent; p != nullptr; p = p->Parent())
    if (p->ControlType() == GUI::ControlType::Frame) return p;
  return nullptr;
}

Frame* BaseControl::OwnerFrame() const {
  IControl* node = OwnerFrameNode();
  return node != nullptr ? node->AsFrame() : nullptr;
}

void BaseControl::OnPositionChanged() {
  PositionChanged.Raise(this, Engine::EventArgs::Empty);
  OnLayoutChanged();
}
void BaseControl::OnVisibilityChanged() {
  VisibilityChanged.Raise(this, Engine::EventArgs::Empty);
  OnLayoutChanged();
}
void BaseControl::OnLayoutChanged() { LayoutChanged.Raise(this, Engine::EventArgs::Empty); }
void BaseControl::OnRenderAreaChanged() { RenderAreaChanged.Raise(this, Engine::EventArgs::Empty); }

void BaseControl::MouseEnterEvent(MouseEventArgs& args) { MouseEnter.Raise(this, args); }
void BaseControl::MouseLeaveEvent(MouseEventArgs& args) { MouseLeave.Raise(this, args); }
void BaseControl::MouseDownEvent(MouseClickEventArgs& args) { MouseDown.Raise(this, args); }
void BaseControl::MouseUpEvent(MouseClickEventArgs& args) { MouseUp.Raise(this, args); }
void BaseControl::MouseDragEvent(MouseMoveEventArgs& args) { MouseDrag.Raise(this, args); }
void BaseControl::MouseMoveEvent(MouseMoveEventArgs& args) { MouseMove.Raise(this, args); }
void BaseControl::OnScrollWheel(MouseMoveEventArgs& args) { ScrollWheel.Raise(this, args); }

MouseButton BaseControl::ConvertButton(int ebutton) const {
  if (ebutton < 0) return MouseButton::None;
  if (ebutton >= 7) return MouseButton::Other;
  return static_cast<MouseButton>(ebutton + 1);
}

void BaseControl::HandleEvent(Engine::GUI::Event* e) { BaseHandleEvent(e); }

void BaseControl::BaseHandleEvent(Engine::GUI::Event* e) {
  if (IsInScrollView && !IsHandlingEventInternal) return;
  if (e == nullptr) return;
  const bool mouse = WantsMouseEvents && (e->isMouse() || e->isScrollWheel());
  const bool context = e->type == G::EventType::ContextClick && ContextMenu;
  // Layout, repaint and key events raise nothing here: the parent walk of
  // IsEnabled is left out of every pass that could not use it.
  if ((!mouse && !context) || !IsEnabled()) return;
  const Engine::Vector2 p = e->mousePosition;
  if (mouse) {
    if (Contains(p)) {
      if (!_IsMouseOver) {
        _IsMouseOver = true;
        MouseEventArgs enter(p, e->modifiers);
        MouseEnterEvent(enter);  // its Handled is not consulted
      }
      bool handled = false;
      switch (e->type) {
        case G::EventType::MouseDown: {
          MouseClickEventArgs args(p, e->modifiers, ConvertButton(e->button), e->clickCount);
          MouseDownEvent(args);
          handled = args.Handled;
          break;
        }
        case G::EventType::MouseUp: {
          MouseClickEventArgs args(p, e->modifiers, ConvertButton(e->button), e->clickCount);
          MouseUpEvent(args);
          handled = args.Handled;
          break;
        }
        case G::EventType::MouseMove:
        case G::EventType::MouseDrag:
        case G::EventType::ScrollWheel: {
          MouseMoveEventArgs args(p, e->modifiers, ConvertButton(e->button), e->delta);
          if (e->type == G::EventType::MouseMove) MouseMoveEvent(args);
          if (e->type == G::EventType::MouseDrag) MouseDragEvent(args);
          if (e->type == G::EventType::ScrollWheel) OnScrollWheel(args);
          handled = args.Handled;
          break;
        }
        default:
          break;
      }
      if (handled) e->Use();
    } else if (_IsMouseOver) {
      _IsMouseOver = false;
      MouseEventArgs leave(p, e->modifiers);
      MouseLeaveEvent(leave);
    }
  }
  if (ContextMenu && e->type == G::EventType::ContextClick && Contains(p)) {
    ContextMenu->Show(this, p);
    e->Use();
  }
}

void BaseControl::OnGUI() {
  if (_Visibility != GUI::Visibility::Visible) return;
  BeginRender();
  if (IsInScrollView) {
    IsHandlingEventInternal = true;
    HandleEvent(G::GUI::inPass() ? &G::Event::current() : nullptr);
    IsHandlingEventInternal = false;
  }
  Render();
  EndRender();
}

void BaseControl::BeginRender() {
  if (!_IsStylesLoaded) {
    _IsStylesLoaded = true;
    LoadStyles();
  }
  if (_Parent == nullptr) {
    ApplyGUIEnable(_IsEnabled);
    _ApplyGUIEnableCalled = true;
  } else if (!_IsEnabled && _Parent->IsEnabled()) {
    // Under a disabled parent the GUI is disabled already by the parent's begin.
    ApplyGUIEnable(false);
    _ApplyGUIEnableCalled = true;
  }
  if (_Rotation != 0.0f) {
    _SavedMatrix = G::GUI::matrix();
    G::GUI::RotateAroundPivot(_Rotation, _RenderArea.center());
  }
}

void BaseControl::EndRender() {
  if (_ApplyGUIEnableCalled) {
    RestoreGUIEnable();
    _ApplyGUIEnableCalled = false;
  }
  if (_Rotation != 0.0f) G::GUI::SetMatrix(_SavedMatrix);
}

void BaseControl::ApplyGUIEnable(bool enable) { G::GUI::SetEnabled(enable); }
void BaseControl::RestoreGUIEnable() { G::GUI::SetEnabled(true); }

bool BaseControl::Contains(Engine::Vector2 p) const {
  return p.x >= _RenderArea.x && p.x < _RenderArea.xMax() && p.y >= _RenderArea.y && p.y < _RenderArea.yMax();
}

void BaseControl::BringToFront() {
  if (_Parent == nullptr || _Parent->ControlType() != GUI::ControlType::Panel) return;
  auto* panel = dynamic_cast<Panel*>(_Parent);
  if (panel == nullptr) throw std::bad_cast();
  panel->Controls().BringToFront(this);
}

void BaseControl::BringToBack() {
  if (_Parent == nullptr || _Parent->ControlType() != GUI::ControlType::Panel) return;
  auto* panel = dynamic_cast<Panel*>(_Parent);
  if (panel == nullptr) throw std::bad_cast();
  panel->Controls().BringToBack(this);
}

}  // namespace Tarvo::Framework::GUI

#include "gui/ListBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "gui/Frame.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

namespace {
bool Near(Engine::Vector2 a, Engine::Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
bool Inside(const Engine::Rect& r, Engine::Vector2 p) { return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax(); }
}  // namespace

ListBox::ListBox() {
  SetPadding(Thickness());
  Background->SetParent(this);
  Background->SetVisibility(Visibility::Hidden);
  FocusedBackground->SetParent(this);
  Controls().LayoutChange.Add(this, &ListBox::Items_LayoutChange);
}

ListBox::~ListBox() {
  Controls().LayoutChange.Remove(this, &ListBox::Items_LayoutChange);
  Background->SetParent(nullptr);
  FocusedBackground->SetParent(nullptr);
}

// ---- selection ----

const std::vector<BaseControl*>& ListBox::SelectedItems() const {
  if (SelectionMode == GUI::SelectionMode::Single)
    throw Engine::InvalidOperationException("The ListBox.SelectionMode property is set to SelectionMode.Single");
  return _SelectedItems;
}

BaseControl* ListBox::SelectedItem() const {
  if (SelectionMode != GUI::SelectionMode::Single || _SelectedItems.empty()) return nullptr;
  return _SelectedItems.front();
}

void ListBox::SetSelectedItem(BaseControl* item) {
  if (SelectionMode != GUI::SelectionMode::Single) return;
  if (item == nullptr) {
    if (_SelectedItems.empty() && _SelectedIndex == -1) return;
    _SelectedIndex = -1;
    _SelectedItems.clear();
    OnSelectionChanged();
    return;
  }
  const int index = IndexOf(item);
  if (index < 0 || index == _SelectedIndex) return;
  _SelectedItems.assign(1, item);
  _SelectedIndex = index;
  OnSelectionChanged();
}

void ListBox::SetSelectedIndex(int index) {
  if (SelectionMode != GUI::SelectionMode::Single) return;
  if (index < 0) index = -1;
  if (index >= Controls().Count()) index = Controls().Count() - 1;
  if (index == _SelectedIndex) return;
  SetSelectedItem(index < 0 ? nullptr : Child(index));
}

bool ListBox::IsSelected(const BaseControl* c) const {
  return std::find(_SelectedItems.begin(), _SelectedItems.end(), c) != _SelectedItems.end();
}

void ListBox::Toggle(BaseControl* c) {
  auto it = std::find(_SelectedItems.begin(), _SelectedItems.end(), c);
  if (it != _SelectedItems.end()) {
    _SelectedItems.erase(it);
  } else {
    _SelectedItems.push_back(c);
  }
}

void ListBox::Items_LayoutChange(BaseControlCollection*, const Engine::EventArgs&) {
  // Removals raise this notice while the removed child still lives; children
  // that only moved raise it too, so the walk runs only when one left.
  const int count = Controls().Count();
  const bool left = count < _KnownChildCount;
  _KnownChildCount = count;
  if (left && _SingleSelectedCandidate != nullptr && !Controls().Contains(_SingleSelectedCandidate)) {
    _SingleSelectedCandidate = nullptr;
    _SingleSelectedCandidateIndex = -1;
  }
  if (left && SelectionMode != GUI::SelectionMode::Single) {
    const size_t before = _SelectedItems.size();
    std::erase_if(_SelectedItems, [this](const BaseControl* c) { return !Controls().Contains(c); });
    if (_SelectedItems.size() != before) _SelectionPruned = true;
    return;
  }
  if (SelectionMode != GUI::SelectionMode::Single || _SelectedIndex < 0) return;
  bool gone = Controls().Count() == 0 || _SelectedIndex >= Controls().Count();
  for (const BaseControl* c : _SelectedItems) gone = gone || !Controls().Contains(c);
  if (gone) SetSelectedItem(nullptr);
}

// ---- scrolling and padding ----

void ListBox::SetScrollPosition(Engine::Vector2 p) {
  if (!Near(p, _ScrollPosition)) _ScrollPosition = p;
}
void ListBox::SetScrollX(float x) {
  if (x != _ScrollPosition.x) _ScrollPosition.x = x;
}
void ListBox::SetScrollY(float y) {
  if (y != _ScrollPosition.y) _ScrollPosition.y = y;
}

Thickness ListBox::Padding() const {
  const Thickness stored = StackPanel::Padding();
  if (_IgnoreScrollbarThickness) return stored;
  if (Orientation() == GUI::Orientation::Vertical)
    return Thickness(stored.Left(), stored.Top(), stored.Right() - _ScrollbarThickness, stored.Bottom());
  return Thickness(stored.Left(), stored.Top(), stored.Right(), stored.Bottom() - _ScrollbarThickness);
}

void ListBox::SetPadding(const Thickness& p) {
  if (Orientation() == GUI::Orientation::Vertical) {
    StackPanel::SetPadding(Thickness(p.Left(), p.Top(), p.Right() + _ScrollbarThickness, p.Bottom()));
  } else {
    StackPanel::SetPadding(Thickness(p.Left(), p.Top(), p.Right(), p.Bottom() + _ScrollbarThickness));
  }
}

void ListBox::SetScrollbarThickness(float thickness) {
  const Thickness user = Padding();
  _ScrollbarThickness = thickness;
  SetPadding(user);
}

void ListBox::SetOrientation(GUI::Orientation o) {
  const Thickness user = Padding();
  StackPanel::SetOrientation(o);
  SetPadding(user);
}

void ListBox::UpdateLayout() {
  _IgnoreScrollbarThickness = true;
  StackPanel::UpdateLayout();
  _IgnoreScrollbarThickness = false;
}

Engine::Rect ListBox::ViewArea() const { return RenderAreaShrinksByPadding(); }

// ---- focus ----

void ListBox::SetIsFocused(bool focused) {
  if (focused == _IsFocused) return;
  _IsFocused = focused;
  if (focused) {
    OnGotFocus();
  } else {
    OnLostFocus();
  }
}

void ListBox::Focus() {
  if (Frame* frame = OwnerFrame()) frame->FocusControl(static_cast<IFocusable*>(this));
}

void ListBox::FocusByFrame() {
  if (!_IsFocused) Focus();
}

void ListBox::OnSelectedDoubleClick() {
  _DoubleClickTW.End();
  SelectedDoubleClick.Raise(this, Engine::EventArgs::Empty);
}

// ---- drawing ----

void ListBox::BeginRender() {
  // The children are laid out clear of the scrollbar's room.
  _IgnoreScrollbarThickness = true;
  StackPanel::BeginRender();
  _IgnoreScrollbarThickness = false;
  const bool vertical = Orientation() == GUI::Orientation::Vertical;
  const Engine::Rect view = ViewArea();
  const Engine::Rect& desired = DesiredSize();
  _ScrollViewRect = Engine::Rect(desired.x, desired.y, std::max(desired.width, view.width), std::max(desired.height, view.height));
  if (vertical) {
    _ScrollViewRect.width -= _ScrollbarThickness;
  } else {
    _ScrollViewRect.height -= _ScrollbarThickness;
  }
  if (Background->Visibility() == Visibility::Visible) {
    Background->SetRenderArea(RenderArea());
    Background->OnGUI();
  }
  if (_IsFocused && FocusedBackground->Visibility() == Visibility::Visible) {
    FocusedBackground->SetRenderArea(RenderArea());
    FocusedBackground->OnGUI();
  }
  if (AutoScroll && _KeyHandled && SelectionMode == GUI::SelectionMode::Single && _SelectedIndex >= 0) {
    if (BaseControl* item = Child(_SelectedIndex)) {
      const Engine::Rect& r = item->RenderArea();
      const float top = vertical ? r.y - view.y : r.x - view.x;
      const float length = vertical ? r.height : r.width;
      const float viewLength = vertical ? view.height : view.width;
      const float mid = top + length * 0.5f;
      float scroll = vertical ? _ScrollPosition.y : _ScrollPosition.x;
      if (scroll > mid) {
        scroll = top;
      } else if (mid > scroll + viewLength) {
        scroll = top + length - viewLength;
      }
      if (vertical) {
        SetScrollY(scroll);
      } else {
        SetScrollX(scroll);
      }
    }
  }
  // A finger dragging the list scrolls it (the mouse's stand-in touch does not),
  // once a frame: in its repaint.
  if (G::GUI::inPass() && G::Event::current().type == G::EventType::Repaint && Engine::Input::touchCount() > 0) {
    const Engine::Touch t = Engine::Input::GetTouch(0);
    if (t.phase == Engine::TouchPhase::Moved && !t.fromMouse) {
      SetScrollPosition({_ScrollPosition.x - t.deltaPosition.x, _ScrollPosition.y + t.deltaPosition.y});
      _SingleSelectedDeltaTouchMove += Engine::Vector2(std::fabs(t.deltaPosition.x), std::fabs(t.deltaPosition.y));
      if ((vertical ? _SingleSelectedDeltaTouchMove.y : _SingleSelectedDeltaTouchMove.x) > 5) {
        _SingleSelectedCandidate = nullptr;
        _SingleSelectedCandidateIndex = -1;
      }
    }
  }
  _KeyHandled = false;
  const Engine::Vector2 p =
      HorizontalScrollbarStyle && VerticalScrollbarStyle
          ? G::GUI::BeginScrollView(view, _ScrollPosition, _ScrollViewRect, AlwayShowHorizontal, AlwayShowVertical,
                                    *HorizontalScrollbarStyle, *VerticalScrollbarStyle)
          : G::GUI::BeginScrollView(view, _ScrollPosition, _ScrollViewRect, AlwayShowHorizontal, AlwayShowVertical);
  SetScrollPosition(p);
}

void ListBox::EndRender() {
  G::GUI::EndScrollView(HandleScrollWheel);
  StackPanel::EndRender();
}

bool ListBox::MouseDown(G::Event& e) {
  const Engine::Vector2 p = e.mousePosition;
  if (!Inside(ViewArea(), p - _ScrollPosition)) return false;
  BaseControl* hit = nullptr;
  for (const auto& c : Controls().List())
    if (c && Inside(c->RenderArea(), p)) {
      hit = c.get();
      break;
    }
  if (hit == nullptr) return false;
  const int hitIndex = IndexOf(hit);
  switch (SelectionMode) {
    case GUI::SelectionMode::Multiple:
      Toggle(hit);
      return true;
    case GUI::SelectionMode::Single:
      if (IsSelected(hit)) {
        if (_DoubleClickTW.IsEnabledButNotOver()) {
          OnSelectedDoubleClick();
        } else {
          OnSelectedClick();
          _DoubleClickTW.Begin(DoubleClickInterval, true);
        }
        return false;
      }
      _SingleSelectedCandidate = hit;
      _SingleSelectedCandidateIndex = hitIndex;
      _SingleSelectedCandidateMousePosition = p;
      _SingleSelectedDeltaTouchMove = {0, 0};
      _DoubleClickTW.Begin(DoubleClickInterval, true);
      return false;
    case GUI::SelectionMode::Extended:
      break;
  }
  if (e.modifiers == G::EventModifiers::Shift) {
    int other = -1;
    for (int i = hitIndex + 1; i < Controls().Count() && other < 0; ++i)
      if (i != hitIndex && IsSelected(Child(i))) other = i;
    for (int i = hitIndex - 1; i >= 0 && other < 0; --i)
      if (IsSelected(Child(i))) other = i;
    if (other < 0) return false;
    _SelectedItems.clear();
    const int step = other > hitIndex ? 1 : -1;
    for (int i = hitIndex;; i += step) {
      _SelectedItems.push_back(Child(i));
      if (i == other) break;
    }
    return true;
  }
  if (e.modifiers == G::EventModifiers::Control) {
    Toggle(hit);
    return true;
  }
  if (_SelectedItems.size() == 1 && _SelectedItems.front() == hit) return false;
  _SelectedItems.assign(1, hit);
  return true;
}

bool ListBox::MouseUp(G::Event& e) {
  if (SelectionMode != GUI::SelectionMode::Single || _SingleSelectedCandidate == nullptr) return false;
  BaseControl* candidate = _SingleSelectedCandidate;
  const int index = _SingleSelectedCandidateIndex;
  _SingleSelectedCandidate = nullptr;
  _SingleSelectedCandidateIndex = -1;
  if (!Controls().Contains(candidate)) return false;
  const bool vertical = Orientation() == GUI::Orientation::Vertical;
  const Engine::Vector2 moved = e.mousePosition - _SingleSelectedCandidateMousePosition;
  const float distance = std::fabs(vertical ? moved.y : moved.x);
  const float half = (vertical ? candidate->RenderArea().height : candidate->RenderArea().width) * 0.5f;
  if (!(distance < half)) return false;
  _SelectedItems.assign(1, candidate);
  _SelectedIndex = index;
  return true;
}

void ListBox::Render() {
  bool changed = _SelectionPruned;
  _SelectionPruned = false;
  // 1. Children removed since: out of the selection.
  const size_t before = _SelectedItems.size();
  std::erase_if(_SelectedItems, [this](const BaseControl* c) { return !Controls().Contains(c); });
  if (_SelectedItems.size() != before) {
    _SelectedIndex = SelectionMode == GUI::SelectionMode::Single && !_SelectedItems.empty() ? IndexOf(_SelectedItems.front()) : -1;
    changed = true;
  }
  // 2, 3. The mouse, in the scroll view's coordinates.
  if (G::GUI::inPass()) {
    G::Event& e = G::Event::current();
    if (e.button == 0 && e.type == G::EventType::MouseDown) changed = MouseDown(e) || changed;
    if (e.button == 0 && e.type == G::EventType::MouseUp) changed = MouseUp(e) || changed;
  }
  // 4.
  if (changed) {
    FocusByFrame();
    OnSelectionChanged();
  }
  // 5. The band behind each selected child.
  if (!_SelectedItems.empty()) {
    if (!SelectedStyle) SelectedStyle = std::make_shared<G::GUIStyle>(G::GUI::skin().box);
    const Engine::Rect view = ViewArea();
    const bool vertical = Orientation() == GUI::Orientation::Vertical;
    for (const BaseControl* c : _SelectedItems) {
      const Engine::Rect& r = c->RenderArea();
      const Thickness m = c->Margin();
      const Engine::Rect band = vertical ? Engine::Rect(view.x + 1, r.y - m.Top(), view.width - 2, r.height + m.Vertical())
                                         : Engine::Rect(r.x - m.Left(), view.y + 1, r.width + m.Horizontal(), view.height - 2);
      G::GUI::Box(band, G::GUIContent(), *SelectedStyle);
    }
  }
  // 6.
  StackPanel::Render();
}

// ---- keys ----

bool ListBox::ShiftKeys(const UICommand& command, bool previous, bool next) {
  int first = Controls().Count(), last = -1;
  for (const BaseControl* c : _SelectedItems) {
    const int i = IndexOf(c);
    if (i < 0) continue;
    first = std::min(first, i);
    last = std::max(last, i);
  }
  const int count = Controls().Count();
  if (previous || next) {
    if (previous && last >= 0 && first > 0) {
      _SelectedItems.push_back(Child(first - 1));
      OnSelectionChanged();
    } else if (next && last >= 0 && last < count - 1) {
      _SelectedItems.push_back(Child(last + 1));
      OnSelectionChanged();
    }
    return true;
  }
  if ((command.Key == KeyCommand::End || command.Key == KeyCommand::Home) && _SelectedItems.size() == 1) {
    const int at = IndexOf(_SelectedItems.front());
    if (command.Key == KeyCommand::End) {
      for (int i = at + 1; i < count; ++i) _SelectedItems.push_back(Child(i));
    } else {
      for (int i = at - 1; i >= 0; --i) _SelectedItems.push_back(Child(i));
    }
    if (_SelectedItems.size() > 1) OnSelectionChanged();
    return true;
  }
  return false;
}

bool ListBox::SingleKeys(const UICommand& command, bool previous, bool next) {
  const int count = Controls().Count();
  if (_SelectedIndex < 0) {
    if (!previous && !next) return false;
    SetSelectedIndex(0);
    return true;
  }
  if (previous) {
    if (_SelectedIndex > 0) SetSelectedIndex(_SelectedIndex - 1);
    return true;
  }
  if (next) {
    if (_SelectedIndex < count - 1) SetSelectedIndex(_SelectedIndex + 1);
    return true;
  }
  if (command.Key == KeyCommand::End) {
    if (_SelectedIndex < count - 1) SetSelectedIndex(count - 1);
    return true;
  }
  if (command.Key == KeyCommand::Home) {
    if (_SelectedIndex > 0) SetSelectedIndex(0);
    return true;
  }
  return false;
}

bool ListBox::HandleCommand(const UICommand& command) {
  if (Controls().Count() == 0) {
    _KeyHandled = false;
    return StackPanel::HandleCommand(command);
  }
  const bool vertical = Orientation() == GUI::Orientation::Vertical;
  const bool previous = command.Key == (vertical ? KeyCommand::Up : KeyCommand::Left);
  const bool next = command.Key == (vertical ? KeyCommand::Down : KeyCommand::Right);
  bool handled = false;
  if (SelectionMode != GUI::SelectionMode::Single) {
    handled = command.Shift && ShiftKeys(command, previous, next);
  } else {
    handled = SingleKeys(command, previous, next);
  }
  if (!handled) {
    _KeyHandled = false;
    return StackPanel::HandleCommand(command);
  }
  _KeyHandled = true;
  FocusByFrame();
  return true;
}

}  // namespace Tarvo::Framework::GUI

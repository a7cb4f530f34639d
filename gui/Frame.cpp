#include "gui/Frame.h"

#include "engine/core/Exceptions.h"
#include "engine/gui/GUI.h"
#include "gui/Menu.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

Frame::Frame(std::string name, std::shared_ptr<GridPanel> grid) : _Name(std::move(name)) {
  if (_Name.empty()) throw Engine::ArgumentException("Invalid name of Frame");
  _Grid = grid ? std::move(grid) : std::make_shared<GridPanel>();
  _Grid->SetParent(this);
  SetWidth(200);
  SetHeight(200);
}

Frame::~Frame() {
  if (_Menu != nullptr) _Menu->Forget(*this);
  if (_Grid && _Grid->Parent() == this) _Grid->SetParent(nullptr);
}

void Frame::SetPosition(const Engine::Rect& position) {
  if (position == _Position) return;
  _Position = position;
  OnPositionChange();
}
void Frame::SetX(float x) {
  if (x == _Position.x) return;
  _Position.x = x;
  OnPositionChange();
}
void Frame::SetY(float y) {
  if (y == _Position.y) return;
  _Position.y = y;
  OnPositionChange();
}
void Frame::SetWidth(float width) {
  if (width == _Position.width) return;
  _Position.width = width;
  OnPositionChange();
}
void Frame::SetHeight(float height) {
  if (height == _Position.height) return;
  _Position.height = height;
  OnPositionChange();
}

IFocusable* Frame::LiveFocused() {
  if (_FocusedControl != nullptr && !_Grid->IsInHierarchy(_FocusedNode)) {
    _FocusedControl = nullptr;
    _FocusedNode = nullptr;
  }
  return _FocusedControl;
}

BaseControl* Frame::LivePrecedence() {
  if (_PrecedenceEvent != nullptr && !_Grid->IsInHierarchy(_PrecedenceEvent)) _PrecedenceEvent = nullptr;
  return _PrecedenceEvent;
}

bool Frame::IsHandedBeforeTheGrid(const BaseControl* control) const {
  if (control == nullptr) return false;
  return control == _PrecedenceEvent || control == _HandedTheEvent;
}

void Frame::ForgetControls(const BaseControl& leaving) {
  if (_PrecedenceEvent != nullptr && leaving.IsInHierarchy(_PrecedenceEvent)) _PrecedenceEvent = nullptr;
  if (_FocusedControl == nullptr || !leaving.IsInHierarchy(_FocusedNode)) return;
  IFocusable* old = _FocusedControl;
  _FocusedControl = nullptr;
  _FocusedNode = nullptr;
  old->SetIsFocused(false);
}

void Frame::SetFocusedControl(IFocusable* control) {
  if (control == _FocusedControl) return;
  IFocusable* old = LiveFocused();
  _FocusedControl = nullptr;
  _FocusedNode = nullptr;
  if (old != nullptr) old->SetIsFocused(false);
  if (control == nullptr) return;
  _FocusedControl = control;
  _FocusedNode = dynamic_cast<BaseControl*>(control);
  control->SetIsFocused(true);
  if (control->IsExtendedFocusable()) {
    _UnFocusRequestExecuted = false;
    _UnFocusRequestDotoExtendedIsFocused = true;
  }
}

void Frame::FocusControl(IFocusable* focusable) {
  if (focusable != nullptr && focusable->IsFocusable()) SetFocusedControl(focusable);
}

void Frame::FocusControl(const std::string& controlName) {
  auto* f = dynamic_cast<IFocusable*>(_Grid->FindControlByName(controlName));
  SetFocusedControl(f != nullptr && f->IsFocusable() ? f : nullptr);
}

void Frame::ResetFocus() {
  SetFocusedControl(nullptr);
  _UnFocusRequestExecuted = false;
  _UnFocusRequest = true;
}

void Frame::UnFocusControls() { ResetFocus(); }

void Frame::NextTab() {
  IFocusable* focused = LiveFocused();
  IFocusable* next = focused != nullptr ? _Grid->FindControlByMinTabIndexAfter(focused->TabIndex()) : nullptr;
  if (next == nullptr) next = _Grid->FindControlByMinTabIndex();
  if (next != nullptr) FocusControl(next);
}

void Frame::PreviousTab() {
  IFocusable* focused = LiveFocused();
  IFocusable* previous = focused != nullptr ? _Grid->FindControlByMaxTabIndexBefore(focused->TabIndex()) : nullptr;
  if (previous == nullptr) previous = _Grid->FindControlByMaxTabIndex();
  if (previous != nullptr) FocusControl(previous);
}

bool Frame::RegisterPrecedenceEvent(BaseControl* pe) {
  if (LivePrecedence() == nullptr) {
    _PrecedenceEvent = pe;
    return pe != nullptr;
  }
  return _PrecedenceEvent == pe;
}

bool Frame::UnregisterPrecedenceEvent(BaseControl* pe) {
  if (pe == nullptr || pe != _PrecedenceEvent) return false;
  _PrecedenceEvent = nullptr;
  return true;
}

bool Frame::EnterFrame() {
  ResetFocus();
  _DialogResult = GUI::DialogResult::None;
  return OnEnter();
}

bool Frame::ShowFrame() {
  ResetFocus();
  _DialogResult = GUI::DialogResult::None;
  return OnShow();
}

bool Frame::HideFrame() {
  ResetFocus();
  _DialogResult = GUI::DialogResult::None;
  return OnHide();
}

bool Frame::LeaveFrame(bool& cancel) {
  ResetFocus();
  return OnLeave(cancel);
}

bool Frame::OnLeave(bool&) {
  SetFocusedControl(nullptr);
  return true;
}

bool Frame::HandleCommand(const UICommand& command, bool handleTabIndex) {
  if (IFocusable* f = LiveFocused(); f != nullptr && f->HandleCommand(command)) return true;
  if (_Grid->HandleCommand(command)) return true;
  if (!handleTabIndex) return false;
  switch (command.Key) {
    case KeyCommand::Right:
    case KeyCommand::Down:
    case KeyCommand::Tab: NextTab(); return true;
    case KeyCommand::Left:
    case KeyCommand::Up: PreviousTab(); return true;
    default: return false;
  }
}

void Frame::UpdateLayout() {
  const Engine::Vector2 offset = LocalGrid() ? Engine::Vector2(0, 0) : Engine::Vector2(_Position.x, _Position.y);
  const Thickness m = _Grid->Visibility() == GUI::Visibility::Collapsed ? Thickness::Empty : _Grid->Margin();
  const Engine::Rect r(m.Left(), m.Top(), _Position.width - m.Horizontal(), _Position.height - m.Vertical());
  _Grid->SetPosition(r);
  _Grid->SetRenderArea(Engine::Rect(r.x + offset.x, r.y + offset.y, r.width, r.height));
  _Grid->UpdateLayoutRecursive();
}

void Frame::CheckEvents() {
  if (!G::GUI::inPass()) return;
  G::Event& e = G::Event::current();
  // Nothing in the tree reacts to a layout event: it is not routed, which halves
  // an idle frame's walks (two of its four passes are layouts).
  if (e.type == G::EventType::Repaint || e.type == G::EventType::Layout) return;
  const G::EventType start = e.type;
  struct Handed {
    const BaseControl*& control;  // not a Ref: the frame's own member, for this call
    ~Handed() { control = nullptr; }  // also when a handler throws
  } handed{_HandedTheEvent};
  if (e.type != G::EventType::Used)
    if (BaseControl* pe = LivePrecedence()) pe->HandleEvent(&e);
  if (e.type != G::EventType::Used) {
    IFocusable* f = LiveFocused();
    if (f != nullptr && _FocusedNode != _PrecedenceEvent) {
      // Noted before the call: a handler may move the focus, and the control that had
      // the event is the one the grid passes over.
      _HandedTheEvent = _FocusedNode;
      f->HandleEvent(&e);
    }
  }
  if (e.type != G::EventType::Used) _Grid->HandleEvent(&e);
  if (start == G::EventType::Used || !e.isKey() || e.keyCode == Engine::KeyCode::None) return;
  if (start != G::EventType::KeyDown && start != G::EventType::KeyUp) return;
  const char16_t ch = e.character <= 0xFFFF ? static_cast<char16_t>(e.character) : u'\0';
  KeyEventArgs args(e.keyCode, ch);
  if (start == G::EventType::KeyDown) {
    OnKeyDown(args);
  } else {
    OnKeyUp(args);
  }
  if (args.Handled) e.Use();
}

void Frame::DrawGrid() {
  // The control drawing of the tree: BaseControl::OnGUI does begin, the scroll-view
  // hand-over, render and end.
  _Grid->OnGUI();
}

void Frame::DrawControls() { DrawGrid(); }

void Frame::OnGUI() {
  UpdateLayout();
  const bool enabled = IsEnabled();
  if (enabled) {
    // A window routes inside its GUI window, where its grid's coordinates hold.
    if (!LocalGrid()) CheckEvents();
    DrawControls();
  } else {
    // Drawn disabled and deaf: the view under a dialog.
    const bool was = G::GUI::enabled();
    G::GUI::SetEnabled(false);
    DrawControls();
    G::GUI::SetEnabled(was);
  }
  if (_UnFocusRequest || _UnFocusRequestDotoExtendedIsFocused) {
    G::GUI::FocusControl("");
    if (_UnFocusRequest) SetFocusedControl(nullptr);
    _UnFocusRequestExecuted = true;
  }
  const std::string_view focused = G::GUI::GetNameOfFocusedControl();
  if (focused != _FocusedControlName) _FocusedControlName.assign(focused);
}

void Frame::Update() {
  if (!_UnFocusRequestExecuted) return;
  _UnFocusRequestDotoExtendedIsFocused = false;
  _UnFocusRequestExecuted = false;
  _UnFocusRequest = false;
  if (_FocusedControlName.empty()) return;
  IFocusable* f = LiveFocused();
  if (f != nullptr && f->Name() == _FocusedControlName) return;
  SetFocusedControl(dynamic_cast<IFocusable*>(_Grid->FindControlByName(_FocusedControlName)));
}

// ---- Window ----

int Window::_IdGenerator = 0;

Window::Window(std::string name) : Frame(std::move(name)), _Id(_IdGenerator++) {
  Title.text = "Window " + std::to_string(_Id);
  Grid().SetMargin(Thickness(0, 20, 0, 0));
}

void Window::DrawWindow(int) {
  // Inside the window the event's position is window-local, as the grid's layout is.
  if (IsEnabled()) CheckEvents();
  DrawGrid();
  if (!IsDraggable) return;
  if (FullDraggable) {
    G::GUI::DragWindow();
  } else {
    G::GUI::DragWindow(DraggableArea);
  }
}

void Window::DrawControls() {
  auto draw = [this](int id) { DrawWindow(id); };
  const Engine::Rect r = Style ? G::GUI::Window(_Id, Position(), draw, Title.View(), *Style)
                               : G::GUI::Window(_Id, Position(), draw, Title.View());
  SetPosition(r);
}

}  // namespace Tarvo::Framework::GUI

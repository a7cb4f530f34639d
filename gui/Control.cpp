#include "gui/Control.h"

#include "engine/core/Log.h"
#include "engine/gui/GUI.h"

namespace Tarvo::Framework::GUI {

void FocusableControl::SetIsFocused(bool focused) {
  if (focused == _IsFocused) return;
  _IsFocused = focused;
  if (focused) {
    OnGotFocus();
  } else {
    OnLostFocus();
  }
}

void FocusableControl::OnGotFocus() {
  _SetFocuse = true;
  GotFocus.Raise(this, Engine::EventArgs::Empty);
}

void FocusableControl::OnLostFocus() {
  _SetFocuse = false;
  LostFocus.Raise(this, Engine::EventArgs::Empty);
}

void FocusableControl::Focus() {
  IControl* frame = OwnerFrameNode();
  if (frame == nullptr) return;
  frame->FocusControl(*this);
}

void FocusableControl::HandleEvent(Engine::GUI::Event* e) {
  Control::HandleEvent(e);
  using Engine::GUI::EventType;
  // Neither enabled nor scroll-view state is asked: a focused control keeps its keys.
  if (e == nullptr || e->type == EventType::Used || !_IsFocused || !WantsKeyEvents) return;
  if (!e->isKey() || e->keyCode == Engine::KeyCode::None) return;
  const char16_t ch = e->character <= 0xFFFF ? static_cast<char16_t>(e->character) : u'\0';
  KeyEventArgs args(e->keyCode, ch);
  if (e->type == EventType::KeyDown) {
    KeyDown.Raise(this, args);
  } else {
    KeyUp.Raise(this, args);
  }
  if (args.Handled) e->Use();
}

void FocusableControl::EndRender() {
  Control::EndRender();
  if (_IsFocused && _SetFocuse) {
    if (Name().empty()) {
      Engine::Log::Warning("Invalid name for Focusable control");
    } else {
      Engine::GUI::GUI::FocusControl(Name());
    }
  }
  _SetFocuse = false;
}

}  // namespace Tarvo::Framework::GUI

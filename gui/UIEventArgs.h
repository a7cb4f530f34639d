// The argument types of the control tree's events. A handler sets Handled to have
// the raiser mark the current GUI event used. Everything but Handled and Delta is
// fixed by the constructor.
#pragma once

#include "engine/core/Event.h"
#include "engine/gui/GUIEvent.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "gui/Enums.h"

namespace Tarvo::Framework::GUI {

class BaseControl;

class UIEventArgs : public Engine::EventArgs {
 public:
  bool Handled = false;
};

class MouseEventArgs : public UIEventArgs {
 public:
  MouseEventArgs(Engine::Vector2 mousePosition, Engine::GUI::EventModifiers modifiers)
      : _MousePosition(mousePosition), _Modifiers(modifiers) {}
  Engine::Vector2 MousePosition() const { return _MousePosition; }
  Engine::GUI::EventModifiers Modifiers() const { return _Modifiers; }
  bool Shift() const { return Bit(0); }
  bool Ctrl() const { return Bit(1); }
  bool Alt() const { return Bit(2); }

 private:
  bool Bit(int n) const { return (static_cast<std::uint32_t>(_Modifiers) >> n & 1u) != 0; }
  Engine::Vector2 _MousePosition;
  Engine::GUI::EventModifiers _Modifiers;
};

class MouseClickEventArgs : public MouseEventArgs {
 public:
  MouseClickEventArgs(Engine::Vector2 p, Engine::GUI::EventModifiers m, GUI::MouseButton button, int clickCount)
      : MouseEventArgs(p, m), _Button(button), _ClickCount(clickCount) {}
  GUI::MouseButton Button() const { return _Button; }
  int ClickCount() const { return _ClickCount; }

 private:
  GUI::MouseButton _Button;
  int _ClickCount;
};

class MouseMoveEventArgs : public MouseEventArgs {
 public:
  MouseMoveEventArgs(Engine::Vector2 p, Engine::GUI::EventModifiers m, GUI::MouseButton button, Engine::Vector2 delta)
      : MouseEventArgs(p, m), Delta(delta), _Button(button) {}
  GUI::MouseButton Button() const { return _Button; }
  Engine::Vector2 Delta;

 private:
  GUI::MouseButton _Button;
};

class KeyEventArgs : public UIEventArgs {
 public:
  KeyEventArgs(Engine::KeyCode key, char16_t character) : _Key(key), _Character(character) {}
  Engine::KeyCode Key() const { return _Key; }
  char16_t Character() const { return _Character; }

 private:
  Engine::KeyCode _Key;
  char16_t _Character;
};

// Handler types: (sender, arguments).
using ControlEventHandler = Engine::Event<BaseControl*, const Engine::EventArgs&>;
using MouseEventHandler = Engine::Event<BaseControl*, MouseEventArgs&>;
using MouseClickEventHandler = Engine::Event<BaseControl*, MouseClickEventArgs&>;
using MouseMoveEventHandler = Engine::Event<BaseControl*, MouseMoveEventArgs&>;
using KeyEventHandler = Engine::Event<BaseControl*, KeyEventArgs&>;

}  // namespace Tarvo::Framework::GUI

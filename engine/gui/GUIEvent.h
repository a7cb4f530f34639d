// The immediate-mode GUI's current event: what the pass in progress is about
// (mouse, wheel, keys, layout or repaint) with its position in GUI coordinates
// (y down from the top-left; inside a group or scroll view relative to it, and
// through the inverse of the GUI matrix), button, key, typed character and modifiers. A
// control that consumes an event calls Use(): its type becomes Used and later
// controls of the pass ignore it. current() is the pass's event; outside a pass
// it is an Ignore event.
#pragma once

#include <cstdint>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace Engine::GUI {

// ContextClick: the context-menu press (a right click), after its mouse events.
enum class EventType { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, ScrollWheel, Repaint, Layout, MouseDrag, ContextClick, Used, Ignore };

enum class EventModifiers : std::uint32_t {
  None = 0, Shift = 1, Control = 2, Alt = 4, Command = 8, Numeric = 16, CapsLock = 32, FunctionKey = 64,
};
constexpr EventModifiers operator|(EventModifiers a, EventModifiers b) {
  return static_cast<EventModifiers>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool Has(EventModifiers set, EventModifiers m) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(m)) != 0;
}

class Event {
 public:
  EventType type = EventType::Ignore;
  EventType rawType = EventType::Ignore;  // the type before Use()
  Vector2 mousePosition;
  Vector2 delta;       // mouse movement since the last mouse event; the wheel's scroll (y down positive)
  int button = 0;      // 0 left, 1 right, 2 middle
  int clickCount = 0;
  EventModifiers modifiers = EventModifiers::None;
  KeyCode keyCode = KeyCode::None;
  char32_t character = 0;  // the typed character of a KeyDown, 0 for none

  bool shift() const { return Has(modifiers, EventModifiers::Shift); }
  bool control() const { return Has(modifiers, EventModifiers::Control); }
  bool alt() const { return Has(modifiers, EventModifiers::Alt); }
  bool command() const { return Has(modifiers, EventModifiers::Command); }
  bool isMouse() const {
    return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseMove ||
           type == EventType::MouseDrag || type == EventType::ContextClick;
  }
  bool isScrollWheel() const { return type == EventType::ScrollWheel; }
  bool isKey() const { return type == EventType::KeyDown || type == EventType::KeyUp; }
  void Use() { type = EventType::Used; }

  static Event& current();

  // Builders for backends and scripts.
  static Event Mouse(EventType type, Vector2 position, int button = 0);
  static Event Key(EventType type, KeyCode key, char32_t character = 0, EventModifiers modifiers = EventModifiers::None);
  static Event Scroll(Vector2 position, Vector2 delta);
};

}  // namespace Engine::GUI

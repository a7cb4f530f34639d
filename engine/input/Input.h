// Input: the polled key, mouse and touch state of the current frame, as components
// read it (GetKeyDown is true in the one frame a key went down). Backends feed it
// while they poll events and call EndFrame after each frame; tests feed it the same
// way. On the desktop the left mouse button also reports as touch 0, so code written
// for touches works with a mouse. Main thread only; lookups out of range answer an
// empty touch, unknown key numbers and axis names answer false and 0.
// Key numbers are the platform's numbering that stored key bindings use: ASCII
// for backspace 8, tab 9, return 13, escape 27, space 32, digits and lower-case
// letters, delete 127; arrows up 273, down 274, right 275, left 276; home 278,
// end 279, page up 280, page down 281; F1-F12 282-293; right and left shift
// 303/304, control 305/306, alt 307/308; menu 319; mouse buttons 0-6 323-329.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

enum class KeyCode {
  None,
  Backspace, Tab, Return, Escape, Space, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow, Home, End, PageUp, PageDown,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Menu,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Canceled;
  float deltaTime = 0;  // seconds between the touch's last two changes
  // Taps in a row: a touch that lands within kTapInterval of the end of the last
  // one and kTapSlop pixels of where it ended counts one more than it.
  int tapCount = 1;
  bool fromMouse = false;  // the left mouse button's stand-in touch 0
};

class Input {
 public:
  static constexpr double kTapInterval = 0.5;  // seconds
  static constexpr float kTapSlop = 40;       // pixels
  // The feeders' event time when the platform gives none: no tap count, no delta time.
  static constexpr double kNoTime = -1;

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By key number (mouse-button numbers ask the mouse).
  static bool GetKey(int keyNumber);
  static bool GetKeyDown(int keyNumber);
  static bool GetKeyUp(int keyNumber);
  static KeyCode KeyFromNumber(int keyNumber);  // KeyCode::None when unknown
  // By name, as key names are written in lower case ("tab", "escape", "return",
  // "space", "backspace", "delete", single letters and digits); unknown: false.
  static bool GetKeyDown(std::string_view keyName);
  static KeyCode KeyFromName(std::string_view keyName);
  // The virtual buttons of the input settings: "Tab" is the tab key. Unknown: false.
  static bool GetButtonDown(std::string_view buttonName);
  static int KeyNumber(KeyCode key);            // 0 for None
  // Some key (or mouse button) is held / went down this frame.
  static bool anyKey();
  static bool anyKeyDown();

  // Mouse in screen pixels, y up; buttons 0 left, 1 right, 2 middle.
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Wheel movement this frame (y: away from the user is positive).
  static Vector2 mouseScrollDelta();
  // "Mouse X" and "Mouse Y": the pointer's movement this frame in pixels times
  // 0.1; "Mouse ScrollWheel": the wheel's y movement times 0.1. Others answer 0.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Feeding, for backends and tests.
  static void SetKey(KeyCode key, bool down);
  // `at`: the platform's time of the event in seconds (any epoch, never going back).
  static void SetMousePosition(const Vector2& position, double at = kNoTime);
  static void SetMouseButton(int button, bool down, double at = kNoTime);
  static void AddScroll(const Vector2& delta);
  static void TouchDown(int fingerId, const Vector2& position, double at = kNoTime);
  static void TouchMove(int fingerId, const Vector2& position, double at = kNoTime);
  static void TouchUp(int fingerId, const Vector2& position, double at = kNoTime);
  // After each frame: clears this frame's down/up flags and scroll, starts the
  // next frame's pointer movement, drops ended touches and turns the others
  // stationary.
  static void EndFrame();
  static void Reset();
};

}  // namespace Engine

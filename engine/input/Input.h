// Input: the polled key, mouse and touch state of the current frame, as components
// read it (GetKeyDown is true in the one frame a key went down). Backends feed it
// while they poll events and call EndFrame after each frame; tests feed it the same
// way. On the desktop the left mouse button also reports as touch 0, so code written
// for touches works with a mouse. Main thread only; lookups out of range answer an
// empty touch.
#pragma once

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
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Some key (or mouse button) is held / went down this frame.
  static bool anyKey();
  static bool anyKeyDown();

  // Mouse in screen pixels, y up; buttons 0 left, 1 right, 2 middle.
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Feeding, for backends and tests.
  static void SetKey(KeyCode key, bool down);
  static void SetMousePosition(const Vector2& position);
  static void SetMouseButton(int button, bool down);
  static void TouchDown(int fingerId, const Vector2& position);
  static void TouchMove(int fingerId, const Vector2& position);
  static void TouchUp(int fingerId, const Vector2& position);
  // After each frame: clears this frame's down/up flags, drops ended touches and
  // turns the others stationary.
  static void EndFrame();
  static void Reset();
};

}  // namespace Engine

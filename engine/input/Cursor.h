// Cursor: whether the system's mouse cursor shows. A software cursor hides it; the
// SDL window applies the flag each frame, a headless run only records it. Reset
// shows it again (tests, scene changes that want it back).
#pragma once

namespace Engine {

class Cursor {
 public:
  static bool visible();
  static void SetVisible(bool visible);
  static void Reset() { SetVisible(true); }
};

}  // namespace Engine

// GameScreen: the screen size in pixels as the engine reports it at the moment
// of the call (the backend sets it when the window is made or resized).
// ScreenSizeChange polls for a change of that size; a fresh value reports a
// change on its first query.
#pragma once

#include "engine/math/Rect.h"

namespace Tarvo::Framework {

class GameScreen {
 public:
  static int Width();
  static int Height();
  static Engine::Rect ScreenRect();
};

struct ScreenSizeChange {
  // Stores the current size and answers whether it differs from the last one seen.
  bool IsChanged();
  void Reset();
  int Width() const { return _Width; }
  int Height() const { return _Height; }

 private:
  int _Width = 0;
  int _Height = 0;
};

}  // namespace Tarvo::Framework

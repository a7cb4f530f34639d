// GameScreen: the screen size in pixels as the backend reports it at the moment
// of the call (0 x 0 until a backend sets its source). ScreenSizeChange polls for
// a change of that size; a fresh value reports a change on its first query.
#pragma once

#include <functional>

#include "engine/math/Rect.h"

namespace Tarvo::Framework {

class GameScreen {
 public:
  using SizeSource = std::function<void(int& width, int& height)>;

  static int Width();
  static int Height();
  static Engine::Rect ScreenRect();
  // The backend (or a test) tells where the size comes from; empty resets to 0 x 0.
  static void SetSizeSource(SizeSource source);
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

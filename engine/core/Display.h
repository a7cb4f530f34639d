// Display: the size of the screen the game draws on, in pixels. Backends set it
// when the window is created or resized (540 x 960 until then); cameras and the
// UI's Screen read it. Sizes below 1 become 1.
#pragma once

namespace Engine {

class Display {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace Engine

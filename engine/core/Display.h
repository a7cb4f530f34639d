// Display: the size of the screen the game draws on, in pixels. Backends set it
// when the window is created or resized (540 x 960 until then); cameras and the
// UI's Screen read it. Sizes below 1 become 1. The sleep timeout tells the window
// whether the screen may dim: NeverSleep keeps it awake, SystemSetting leaves it
// to the desktop (seconds above 0 are taken as SystemSetting: the desktop owns it).
#pragma once

namespace Engine {

class Display {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);

  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
};

}  // namespace Engine

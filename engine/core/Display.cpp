#include "engine/core/Display.h"

#include <algorithm>

namespace Engine {

namespace {
struct Size {
  int width = 540;
  int height = 960;
  int sleepTimeout = Display::SystemSetting;
};
Size& TheSize() {
  static Size size;
  return size;
}
}  // namespace

int Display::width() { return TheSize().width; }
int Display::height() { return TheSize().height; }

int Display::sleepTimeout() { return TheSize().sleepTimeout; }
void Display::SetSleepTimeout(int timeout) { TheSize().sleepTimeout = timeout; }

void Display::SetSize(int width, int height) {
  TheSize().width = std::max(1, width);
  TheSize().height = std::max(1, height);
}

}  // namespace Engine

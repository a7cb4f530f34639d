/*
 * Asks the engine for the screen size on each call and remembers the last size seen, so that
 * IsChanged answers true once for a new size, while Reset marks the present size as already seen.
 */
#include "base/helpers/GameScreen.h"

#include "engine/ui/Canvas.h"

namespace Tarvo::Framework {

int GameScreen::Width() { return Engine::UI::Screen::width(); }

int GameScreen::Height() { return Engine::UI::Screen::height(); }

Engine::Rect GameScreen::ScreenRect() {
  return Engine::Rect(0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height()));
}

bool ScreenSizeChange::IsChanged() {
  const int w = GameScreen::Width();
  const int h = GameScreen::Height();
  if (w == _Width && h == _Height) return false;
  _Width = w;
  _Height = h;
  return true;
}

void ScreenSizeChange::Reset() {
  _Width = GameScreen::Width();
  _Height = GameScreen::Height();
}

}  // namespace Tarvo::Framework

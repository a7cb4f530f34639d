#include "base/GameScreen.h"

#include <utility>

namespace Tarvo::Framework {

namespace {
GameScreen::SizeSource& Source() {
  static GameScreen::SizeSource source;
  return source;
}
void Read(int& w, int& h) {
  w = 0;
  h = 0;
  if (Source()) Source()(w, h);
}
}  // namespace

int GameScreen::Width() {
  int w, h;
  Read(w, h);
  return w;
}

int GameScreen::Height() {
  int w, h;
  Read(w, h);
  return h;
}

Engine::Rect GameScreen::ScreenRect() {
  int w, h;
  Read(w, h);
  return Engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
}

void GameScreen::SetSizeSource(SizeSource source) { Source() = std::move(source); }

bool ScreenSizeChange::IsChanged() {
  int w, h;
  Read(w, h);
  if (w == _Width && h == _Height) return false;
  _Width = w;
  _Height = h;
  return true;
}

void ScreenSizeChange::Reset() { Read(_Width, _Height); }

}  // namespace Tarvo::Framework

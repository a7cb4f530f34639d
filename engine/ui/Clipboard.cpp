#include "engine/ui/Clipboard.h"

#include <utility>

namespace Engine::UI {

namespace {
struct State {
  std::string own;
  Clipboard::Platform platform;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

std::string Clipboard::Text() {
  const State& s = S();
  return s.platform.text ? s.platform.text() : s.own;
}

void Clipboard::SetText(std::string_view text) {
  State& s = S();
  if (s.platform.setText) {
    s.platform.setText(text);
  } else {
    s.own.assign(text);
  }
}

void Clipboard::SetPlatform(Platform platform) {
  if (!platform.text || !platform.setText) platform = {};
  S().platform = std::move(platform);
}

}  // namespace Engine::UI

#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Engine {

namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
constexpr int kButtons = 3;

struct State {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  std::array<bool, kButtons> mouseHeld{};
  std::array<bool, kButtons> mouseDown{};
  std::array<bool, kButtons> mouseUp{};
  Vector2 mouse;
  std::vector<Touch> touches;
};

State& S() {
  static State state;
  return state;
}

std::size_t Index(KeyCode key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeys ? i : 0;
}

bool ValidButton(int button) { return button >= 0 && button < kButtons; }

Touch* Find(int fingerId) {
  for (Touch& t : S().touches) {
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  }
  return nullptr;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return key != KeyCode::None && S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && S().up[Index(key)]; }

bool Input::anyKey() {
  const State& s = S();
  return std::find(s.held.begin(), s.held.end(), true) != s.held.end() ||
         std::find(s.mouseHeld.begin(), s.mouseHeld.end(), true) != s.mouseHeld.end();
}

bool Input::anyKeyDown() {
  const State& s = S();
  return std::find(s.down.begin(), s.down.end(), true) != s.down.end() ||
         std::find(s.mouseDown.begin(), s.mouseDown.end(), true) != s.mouseDown.end();
}

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().mouseUp[button]; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = S().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::SetKey(KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  State& s = S();
  const std::size_t i = Index(key);
  if (down && !s.held[i]) s.down[i] = true;
  if (!down && s.held[i]) s.up[i] = true;
  s.held[i] = down;
}

void Input::SetMousePosition(const Vector2& position) {
  S().mouse = position;
  if (S().mouseHeld[0]) TouchMove(0, position);
}

void Input::SetMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  State& s = S();
  if (down && !s.mouseHeld[button]) s.mouseDown[button] = true;
  if (!down && s.mouseHeld[button]) s.mouseUp[button] = true;
  const bool was = s.mouseHeld[button];
  s.mouseHeld[button] = down;
  if (button != 0 || was == down) return;
  if (down) {
    TouchDown(0, s.mouse);
  } else {
    TouchUp(0, s.mouse);
  }
}

void Input::TouchDown(int fingerId, const Vector2& position) {
  if (Find(fingerId) != nullptr) return;
  S().touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
}

void Input::TouchMove(int fingerId, const Vector2& position) {
  Touch* t = Find(fingerId);
  if (t == nullptr) return;
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, const Vector2& position) {
  Touch* t = Find(fingerId);
  if (t == nullptr) return;
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  t->phase = TouchPhase::Ended;
}

void Input::EndFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

void Input::Reset() { S() = State(); }

}  // namespace Engine

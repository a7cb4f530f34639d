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
  Vector2 mouseAtFrameStart;
  bool mouseKnown = false;
  Vector2 scroll;
  std::vector<Touch> touches;
  std::vector<double> changedAt;  // beside touches: the time of each one's last change
  // Where and when recent touches ended, for the next one's tap count.
  struct Tap {
    Vector2 position;
    double endedAt;
    int count;
  };
  std::vector<Tap> taps;
};

constexpr std::size_t kMaxTaps = 10;  // fingers that may tap at once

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

bool Known(double at) { return at >= 0; }

// Records a change of `t` at `at`: its delta time is the gap since the last one.
void Changed(Touch& t, double at) {
  State& s = S();
  const auto i = static_cast<std::size_t>(&t - s.touches.data());
  if (!Known(at) || i >= s.changedAt.size()) return;
  double& last = s.changedAt[i];
  if (Known(last)) t.deltaTime = static_cast<float>(std::max(0.0, at - last));
  last = at;
}

int TapCountAt(const Vector2& position, double at) {
  if (!Known(at)) return 1;
  State& s = S();
  std::erase_if(s.taps, [at](const State::Tap& tap) { return at - tap.endedAt > Input::kTapInterval || at < tap.endedAt; });
  for (const State::Tap& tap : s.taps) {
    if ((tap.position - position).magnitude() <= Input::kTapSlop) return tap.count + 1;
  }
  return 1;
}

void RememberTap(const Touch& t, double at) {
  if (!Known(at)) return;
  State& s = S();
  // A finger that lands again where it tapped follows on from its own tap.
  std::erase_if(s.taps, [&](const State::Tap& tap) { return (tap.position - t.position).magnitude() <= Input::kTapSlop; });
  if (s.taps.size() >= kMaxTaps) s.taps.erase(s.taps.begin());
  s.taps.push_back({t.position, at, t.tapCount});
}

constexpr int kMouseNumber = 323;  // mouse button 0; up to 6 follow
constexpr int kMouseNumbers = 7;

struct NumberRow {
  int number;
  KeyCode key;
};
// Keys outside the letter, digit and F-key ranges, by number.
constexpr NumberRow kNumbers[] = {
    {8, KeyCode::Backspace},      {9, KeyCode::Tab},           {13, KeyCode::Return},
    {27, KeyCode::Escape},        {32, KeyCode::Space},        {127, KeyCode::Delete},
    {273, KeyCode::UpArrow},      {274, KeyCode::DownArrow},   {275, KeyCode::RightArrow},
    {276, KeyCode::LeftArrow},    {278, KeyCode::Home},        {279, KeyCode::End},
    {280, KeyCode::PageUp},       {281, KeyCode::PageDown},    {303, KeyCode::RightShift},
    {304, KeyCode::LeftShift},    {305, KeyCode::RightControl}, {306, KeyCode::LeftControl},
    {307, KeyCode::RightAlt},     {308, KeyCode::LeftAlt},     {319, KeyCode::Menu},
};

struct Range {
  int firstNumber;
  KeyCode firstKey;
  int count;
};
constexpr Range kRanges[] = {{'a', KeyCode::A, 26}, {'0', KeyCode::Alpha0, 10}, {282, KeyCode::F1, 12}};

enum class Asked { Held, Down, Up };

bool AskNumber(int number, Asked asked) {
  if (number >= kMouseNumber && number < kMouseNumber + kMouseNumbers) {
    const int button = number - kMouseNumber;
    if (asked == Asked::Held) return Input::GetMouseButton(button);
    return asked == Asked::Down ? Input::GetMouseButtonDown(button) : Input::GetMouseButtonUp(button);
  }
  const KeyCode key = Input::KeyFromNumber(number);
  if (asked == Asked::Held) return Input::GetKey(key);
  return asked == Asked::Down ? Input::GetKeyDown(key) : Input::GetKeyUp(key);
}

}  // namespace

KeyCode Input::KeyFromNumber(int number) {
  for (const Range& r : kRanges) {
    if (number >= r.firstNumber && number < r.firstNumber + r.count)
      return static_cast<KeyCode>(static_cast<int>(r.firstKey) + (number - r.firstNumber));
  }
  for (const NumberRow& row : kNumbers) {
    if (row.number == number) return row.key;
  }
  return KeyCode::None;
}

int Input::KeyNumber(KeyCode key) {
  const int k = static_cast<int>(key);
  for (const Range& r : kRanges) {
    const int first = static_cast<int>(r.firstKey);
    if (k >= first && k < first + r.count) return r.firstNumber + (k - first);
  }
  for (const NumberRow& row : kNumbers) {
    if (row.key == key) return row.number;
  }
  return 0;
}

bool Input::GetKey(int keyNumber) { return AskNumber(keyNumber, Asked::Held); }
bool Input::GetKeyDown(int keyNumber) { return AskNumber(keyNumber, Asked::Down); }
bool Input::GetKeyUp(int keyNumber) { return AskNumber(keyNumber, Asked::Up); }

Vector2 Input::mouseScrollDelta() { return S().scroll; }

void Input::AddScroll(const Vector2& delta) { S().scroll = S().scroll + delta; }

float Input::GetAxis(std::string_view axisName) {
  constexpr float kSensitivity = 0.1f;
  const State& s = S();
  const Vector2 moved = s.mouseKnown ? s.mouse - s.mouseAtFrameStart : Vector2(0, 0);
  if (axisName == "Mouse X") return moved.x * kSensitivity;
  if (axisName == "Mouse Y") return moved.y * kSensitivity;
  if (axisName == "Mouse ScrollWheel") return s.scroll.y * kSensitivity;
  return 0;
}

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

void Input::SetMousePosition(const Vector2& position, double at) {
  // The first position known is no movement: the pointer did not travel there.
  if (!S().mouseKnown) S().mouseAtFrameStart = position;
  S().mouseKnown = true;
  S().mouse = position;
  if (S().mouseHeld[0]) TouchMove(0, position, at);
}

void Input::SetMouseButton(int button, bool down, double at) {
  if (!ValidButton(button)) return;
  State& s = S();
  if (down && !s.mouseHeld[button]) s.mouseDown[button] = true;
  if (!down && s.mouseHeld[button]) s.mouseUp[button] = true;
  const bool was = s.mouseHeld[button];
  s.mouseHeld[button] = down;
  if (button != 0 || was == down) return;
  if (down) {
    TouchDown(0, s.mouse, at);
    if (Touch* t = Find(0); t != nullptr && t->phase == TouchPhase::Began) t->fromMouse = true;
  } else {
    TouchUp(0, s.mouse, at);
  }
}

void Input::TouchDown(int fingerId, const Vector2& position, double at) {
  if (Find(fingerId) != nullptr) return;
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  t.phase = TouchPhase::Began;
  t.tapCount = TapCountAt(position, at);
  S().touches.push_back(t);
  S().changedAt.push_back(at);
}

void Input::TouchMove(int fingerId, const Vector2& position, double at) {
  Touch* t = Find(fingerId);
  if (t == nullptr) return;
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  Changed(*t, at);
}

void Input::TouchUp(int fingerId, const Vector2& position, double at) {
  Touch* t = Find(fingerId);
  if (t == nullptr) return;
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  t->phase = TouchPhase::Ended;
  Changed(*t, at);
  RememberTap(*t, at);
}

void Input::EndFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.scroll = {0, 0};
  s.mouseAtFrameStart = s.mouse;
  // Ended and canceled touches go, with their change times beside them.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s.touches.size(); ++i) {
    const TouchPhase phase = s.touches[i].phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) continue;
    s.touches[kept] = s.touches[i];
    s.changedAt[kept] = s.changedAt[i];
    ++kept;
  }
  s.touches.resize(kept);
  s.changedAt.resize(kept);
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

void Input::Reset() { S() = State(); }

// ---- keys and buttons by name ----

namespace {
struct NamedKey {
  std::string_view name;
  KeyCode key;
};
constexpr NamedKey kKeyNames[] = {
    {"tab", KeyCode::Tab},       {"escape", KeyCode::Escape}, {"return", KeyCode::Return},
    {"enter", KeyCode::Return},  {"space", KeyCode::Space},   {"backspace", KeyCode::Backspace},
    {"delete", KeyCode::Delete}, {"up", KeyCode::UpArrow},    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
};
// Virtual button -> the key that drives it.
constexpr NamedKey kVirtualButtons[] = {
    {"Tab", KeyCode::Tab},
};
}  // namespace

KeyCode Input::KeyFromName(std::string_view keyName) {
  if (keyName.size() == 1) {
    const char c = keyName[0];
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  for (const NamedKey& k : kKeyNames) {
    if (k.name == keyName) return k.key;
  }
  return KeyCode::None;
}

bool Input::GetKeyDown(std::string_view keyName) {
  const KeyCode key = KeyFromName(keyName);
  return key != KeyCode::None && GetKeyDown(key);
}

bool Input::GetButtonDown(std::string_view buttonName) {
  for (const NamedKey& b : kVirtualButtons) {
    if (b.name == buttonName) return GetKeyDown(b.key);
  }
  return false;
}

}  // namespace Engine

/*
 * Stands in for a real screen and input device: it keeps copies of the latest repaint's draw calls
 * and plays scripted events. Input methods append to a queue, Events() hands the queue over once a
 * frame, and BeginRepaint() empties the record before Draw() fills it again.
 */
#include "engine/gui/RecordingGuiBackend.h"

#include <cstdio>

namespace Engine::GUI {

namespace {
std::string Num(float v) {
  char buf[32];
  // Gives six significant digits without trailing zeros: 300 stays "300" and 200 / 3 becomes
  // "66.6667".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

std::string RecordedCall::ToString() const {
  std::string s = std::string(GUI::ToString(kind)) + " '" + text + "' " + Num(rect.x) + "," + Num(rect.y) + " " +
                  Num(rect.width) + "x" + Num(rect.height) + " " + style;
  if (on) s += " on";
  if (hover) s += " hover";
  if (active) s += " active";
  if (focused) s += " focused";
  if (!enabled) s += " disabled";
  if (depth != 0) s += " depth=" + std::to_string(depth);
  if (!name.empty()) s += " name=" + name;
  return s;
}

// The previous backend is read before this one takes its place, and the destructor restores it, so
// nested backends must be destroyed in reverse order.
RecordingGuiBackend::RecordingGuiBackend(Vector2 screenSize) : _screen(screenSize), _previous(GuiBackend::Current()) {
  GuiBackend::SetCurrent(this);
}

RecordingGuiBackend::~RecordingGuiBackend() { GuiBackend::SetCurrent(_previous); }

void RecordingGuiBackend::BeginRepaint() {
  _calls.clear();
  ++_repaints;
}

void RecordingGuiBackend::Draw(const DrawCall& c) {
  RecordedCall r;
  r.kind = c.kind;
  r.controlId = c.controlId;
  r.rect = c.rect;
  r.clip = c.clip;
  // The call's views end with Draw(), so text, names and selection are copied. The image stays a
  // bare pointer.
  r.text = std::string(c.text);
  r.style = c.style != nullptr ? c.style->name : std::string();
  r.image = c.image;
  r.texCoords = c.texCoords;
  r.color = c.color;
  r.backgroundColor = c.backgroundColor;
  r.contentColor = c.contentColor;
  r.matrix = c.matrix;
  r.enabled = c.enabled;
  r.depth = c.depth;
  r.name = std::string(c.name);
  r.on = c.on;
  r.hover = c.hover;
  r.active = c.active;
  r.focused = c.focused;
  r.value = c.value;
  r.caret = c.caret;
  r.caretVisible = c.caretVisible;
  r.selection.assign(c.selection.begin(), c.selection.end());
  _calls.push_back(std::move(r));
}

std::span<const Event> RecordingGuiBackend::Events() {
  // Swapping keeps the returned span valid until the next Events(), while events pushed during the
  // frame wait for the following one.
  _frame.swap(_scripted);
  _scripted.clear();
  return _frame;
}

void RecordingGuiBackend::Push(const Event& e) { _scripted.push_back(e); }

void RecordingGuiBackend::MoveTo(Vector2 p) {
  Event e = Event::Mouse(EventType::MouseMove, p);
  // The delta counts from the last scripted position, so it is taken before _pointer moves on.
  e.delta = p - _pointer;
  _pointer = p;
  Push(e);
}

void RecordingGuiBackend::Press(Vector2 p, int button) {
  Event e = Event::Mouse(EventType::MouseDown, p, button);
  e.delta = p - _pointer;
  _pointer = p;
  Push(e);
}

void RecordingGuiBackend::DragTo(Vector2 p) {
  Event e = Event::Mouse(EventType::MouseDrag, p);
  e.delta = p - _pointer;
  _pointer = p;
  Push(e);
}

void RecordingGuiBackend::Release(Vector2 p, int button) {
  Event e = Event::Mouse(EventType::MouseUp, p, button);
  e.delta = p - _pointer;
  _pointer = p;
  Push(e);
}

void RecordingGuiBackend::ContextClick(Vector2 p) {
  Press(p, 1);
  Release(p, 1);
  Push(Event::Mouse(EventType::ContextClick, p, 1));
}

void RecordingGuiBackend::Wheel(Vector2 p, Vector2 delta) { Push(Event::Scroll(p, delta)); }

void RecordingGuiBackend::Key(KeyCode key, EventModifiers modifiers) {
  Push(Event::Key(EventType::KeyDown, key, 0, modifiers));
  Push(Event::Key(EventType::KeyUp, key, 0, modifiers));
}

void RecordingGuiBackend::Type(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the sequence's length, and each byte after it adds six bits: D8 B1 gives
    // 0x18 << 6 | 0x31 = U+0631. One key-down is sent per character, with no key-up.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    Push(Event::Key(EventType::KeyDown, KeyCode::None, c));
  }
}

std::vector<std::string> RecordingGuiBackend::Lines() const {
  std::vector<std::string> lines;
  for (const RecordedCall& c : _calls) lines.push_back(c.ToString());
  return lines;
}

// Returns the first match in draw order, or null. The pointer lasts until the next repaint clears
// the record.
const RecordedCall* RecordingGuiBackend::Find(std::string_view textOrName) const {
  for (const RecordedCall& c : _calls)
    if (c.text == textOrName || c.name == textOrName) return &c;
  return nullptr;
}

}  // namespace Engine::GUI

#include "engine/gui/GUI.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8Append.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Texture.h"

namespace Engine::GUI {

namespace {

constexpr float kNoClip = 1.0e7f;
constexpr float kThumbSize = 12.0f;
constexpr float kScrollbarSize = 15.0f;
constexpr float kWheelStep = 20.0f;

struct Group {
  Vector2 offset;  // where the group's (0, 0) lies
  Rect clip;
};

struct Named {
  int id = 0;
  std::string name;
};

struct OpenScrollView {
  int id = 0;
  Rect rect;
  Vector2 maxScroll;
  Vector2 scroll;
};

struct PendingScroll {
  int id = 0;
  Vector2 scroll;
  bool set = false;
};

struct WindowContext {
  int id = 0;
  Rect rect;
};

struct State {
  Event passEvent;
  Vector2 rawMouse;  // the pass event's position on the screen
  Vector2 mouse;     // rawMouse through the inverse matrix, kept in step with both
  Event outside;
  bool inPass = false;
  Color color{1, 1, 1, 1}, background{1, 1, 1, 1}, content{1, 1, 1, 1};
  bool enabled = true;
  int depth = 0;
  Matrix4x4 matrix = Matrix4x4::identity;
  Matrix4x4 inverse = Matrix4x4::identity;
  std::shared_ptr<GUISkin> skin;
  bool changed = false;
  int nextId = 0;
  int hot = 0;
  int keyboard = 0;
  int pressedCell = -1;  // the grid cell a press began on
  std::vector<Group> groups;
  std::vector<OpenScrollView> scrollViews;
  std::vector<PendingScroll> pendingScrolls;  // slots kept to reuse
  std::string nextName;
  bool hasNextName = false;
  std::vector<Named> names;  // named controls of this pass; entries kept to reuse their storage
  size_t nameCount = 0;
  std::string pendingFocus;
  bool hasPendingFocus = false;
  std::string focusedName;
  std::string mask;
  // The focused field's editing (see DoText).
  int editOwner = 0;
  size_t caret = 0, anchor = 0;
  double caretSince = 0;
  std::vector<Rect> selection;
  WindowContext* window = nullptr;
  // The repaint's draw calls, filled again for each part, one per level of Draw
  // calls in progress (see Emit); a deque keeps the outer ones in place.
  std::deque<DrawCall> calls{1};
  bool callMatrixStale = true;
  size_t drawing = 0;

  // not a Ref: the built-in skin, a static made before this state and gone after it
  GUISkin* builtinSkin = nullptr;

  State();
};

GUISkin& BuiltinSkin() {
  static GUISkin skin;
  return skin;
}

State::State() : builtinSkin(&BuiltinSkin()) {
  groups.reserve(16);
  names.reserve(16);
  scrollViews.reserve(8);
  pendingScrolls.reserve(8);
}

// Inlined: every control asks for the state several times a pass.
[[gnu::always_inline]] inline State& S() {
  static State state;
  return state;
}

[[gnu::always_inline]] inline GUISkin& Skin() { return S().skin != nullptr ? *S().skin : *S().builtinSkin; }

// --- UTF-8 helpers (editing works on code points) ---
int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

size_t DecodeAt(std::string_view s, size_t i, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  if (i + static_cast<size_t>(n) > s.size()) n = 1;
  c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
  return static_cast<size_t>(n);
}

int Utf16Length(std::string_view s) {
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    i += DecodeAt(s, i, c);
    units += Utf16Units(c);
  }
  return units;
}

// Cuts `s` to at most maxUnits UTF-16 units, at a code point boundary.
void TruncateUtf16(std::string& s, int maxUnits) {
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    const size_t n = DecodeAt(s, i, c);
    if (units + Utf16Units(c) > maxUnits) {
      s.resize(i);
      return;
    }
    units += Utf16Units(c);
    i += n;
  }
}

// --- geometry ---
[[gnu::always_inline]] inline bool Inside(const Rect& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

[[gnu::always_inline]] inline Vector2 Offset() { return S().groups.empty() ? Vector2() : S().groups.back().offset; }
[[gnu::always_inline]] inline Rect Clip() { return S().groups.empty() ? Rect(-kNoClip, -kNoClip, 2 * kNoClip, 2 * kNoClip) : S().groups.back().clip; }
[[gnu::always_inline]] inline Rect Abs(const Rect& r) {
  const Vector2 o = Offset();
  return {r.x + o.x, r.y + o.y, r.width, r.height};
}
// The pointer in the matrix's space with the groups' offsets (controls compare it with Abs rects).
// Worked out once per pass and matrix, not once per control.
[[gnu::always_inline]] inline Vector2 Mouse() { return S().mouse; }
void UpdateMouse(State& s) {
  const Vector3 p = s.inverse.MultiplyPoint(Vector3(s.rawMouse.x, s.rawMouse.y, 0));
  s.mouse = {p.x, p.y};
}
// The current event's position is local: through the matrix and inside the open groups.
void SyncEventMouse() {
  State& s = S();
  if (!s.inPass) return;
  const Vector2 m = Mouse();
  const Vector2 o = s.groups.empty() ? Vector2() : s.groups.back().offset;
  s.passEvent.mousePosition = {m.x - o.x, m.y - o.y};
}
[[gnu::always_inline]] inline bool MouseOver(const Rect& abs) {
  const Vector2 m = Mouse();
  return Inside(abs, m) && Inside(Clip(), m);
}

[[gnu::always_inline]] inline Event& E() { return S().passEvent; }
[[gnu::always_inline]] inline bool Repainting() { return S().inPass && E().type == EventType::Repaint; }
[[gnu::always_inline]] inline bool Reacting() { return S().inPass && S().enabled; }

// A new control: its id and the name given to it, if any.
struct Control {
  int id;
  std::string_view name;
};
[[gnu::noinline]] Control NameControl(State& s, int id) {
  s.hasNextName = false;
  if (s.nameCount == s.names.size()) s.names.emplace_back();
  Named& n = s.names[s.nameCount++];
  n.id = id;
  n.name.assign(s.nextName);
  return {id, n.name};
}
// Inlined: most controls have no name.
[[gnu::always_inline]] inline Control NewControl() {
  State& s = S();
  const int id = ++s.nextId;
  if (!s.hasNextName) return {id, {}};
  return NameControl(s, id);
}

struct Look {
  bool on = false, hover = false, active = false, focused = false;
  float value = 0.0f;
};

// A focused text field's caret and selection, as DrawCall carries them.
struct EditView {
  Rect caret;
  bool caretVisible = false;
  std::span<const Rect> selection;
};

void Emit(ControlKind kind, const Control& c, const Rect& abs, std::string_view text, const UI::Texture* image,
          const GUIStyle& style, const Look& look = {}, Rect texCoords = {0, 0, 1, 1}, bool alphaBlend = true,
          const EditView* edit = nullptr) {
  if (!Repainting()) return;
  GuiBackend* backend = GuiBackend::Current();
  if (backend == nullptr) return;
  State& s = S();
  // One call is filled again for each part drawn (its matrix only when it moved);
  // a backend that draws GUI from inside Draw gets one of its own.
  const size_t level = s.drawing;
  if (level == s.calls.size()) s.calls.emplace_back();
  DrawCall& call = s.calls[level];
  if (level > 0 || s.callMatrixStale) {
    call.matrix = s.matrix;
    if (level == 0) s.callMatrixStale = false;
  }
  call.kind = kind;
  call.controlId = c.id;
  call.rect = abs;
  call.clip = Clip();
  call.text = text;
  call.image = image;
  call.texCoords = texCoords;
  call.alphaBlend = alphaBlend;
  call.style = &style;
  call.color = s.color;
  call.backgroundColor = s.color * s.background;
  call.contentColor = s.color * s.content;
  call.enabled = s.enabled;
  call.depth = s.depth;
  call.name = c.name;
  call.on = look.on;
  call.hover = look.hover;
  call.active = look.active;
  call.focused = look.focused;
  call.value = look.value;
  call.caret = edit != nullptr ? edit->caret : Rect();
  call.caretVisible = edit != nullptr && edit->caretVisible;
  call.selection = edit != nullptr ? edit->selection : std::span<const Rect>();
  struct Drawing {
    size_t& level;
    ~Drawing() { --level; }  // also when the backend throws
  } drawing{s.drawing};
  ++s.drawing;
  backend->Draw(call);
}

// A button's press and release; answers true at the click (or, repeating, while held).
bool DoButton(ControlKind kind, const Rect& r, const GUIContent& content, const GUIStyle& style, bool repeat, bool on = false) {
  const Control c = NewControl();
  const Rect abs = Abs(r);
  State& s = S();
  Event& e = E();
  // Asked only by the passes that use it (not by layouts and moves).
  const auto over = [&abs] { return Reacting() && MouseOver(abs); };  // a disabled control shows no hover
  switch (e.type) {
    case EventType::MouseDown:
      if (!over()) break;
      s.hot = c.id;
      e.Use();
      return repeat;
    case EventType::MouseDrag:
      if (s.hot == c.id) e.Use();
      break;
    case EventType::MouseUp: {
      if (s.hot != c.id) break;
      const bool released = over();
      s.hot = 0;
      e.Use();
      return released && !repeat;
    }
    case EventType::Repaint: {
      const bool o = over();
      Emit(kind, c, abs, content.text, content.image, style,
           {on, o && (s.hot == 0 || s.hot == c.id), s.hot == c.id && o, s.keyboard == c.id});
      return repeat && s.hot == c.id && o;
    }
    default:
      break;
  }
  return false;
}

// --- text editing ---
// The focused field's caret and the other end of its selection are byte offsets
// into its text, always at code point boundaries. Drawing and clicks place them by
// the backend's text measures, left to right: a shaped right-to-left text is held
// in visual order, so its caret goes where its glyphs stand.

size_t PrevBoundary(std::string_view s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

size_t NextBoundary(std::string_view s, size_t i) {
  if (i >= s.size()) return s.size();
  char32_t c;
  return std::min(s.size(), i + DecodeAt(s, i, c));
}

size_t Boundary(std::string_view s, size_t i) {
  i = std::min(i, s.size());
  while (i > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

size_t LineStart(std::string_view s, size_t i) {
  const size_t nl = i == 0 ? std::string_view::npos : s.rfind('\n', i - 1);
  return nl == std::string_view::npos ? 0 : nl + 1;
}

size_t LineEnd(std::string_view s, size_t i) {
  const size_t nl = s.find('\n', i);
  return nl == std::string_view::npos ? s.size() : nl;
}

// Where the shown text's lines stand in a field: the content box, the line height
// and the alignment's column and row (0 start, 1 middle, 2 end).
struct TextBox {
  Rect content;
  float lineHeight = 16;
  int column = 0, row = 0;
  int lines = 1;
};

TextBox BoxOf(const Rect& abs, const GUIStyle& style, std::string_view shown) {
  TextBox box;
  box.content = style.padding.Remove(abs);
  const int size = style.fontSize > 0 ? style.fontSize : 16;
  box.lineHeight = static_cast<float>(size) * 1.2f;
  const int anchor = static_cast<int>(style.alignment);
  box.column = anchor % 3;
  box.row = anchor / 3;
  box.lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
  return box;
}

float Width(std::string_view segment, const GUIStyle& style) {
  if (segment.empty()) return 0;
  GuiBackend* backend = GuiBackend::Current();
  if (backend == nullptr) return 0;
  return std::max(0.0f, backend->MeasureText(segment, style, 0).x - static_cast<float>(style.padding.horizontal()));
}

float LineTop(const TextBox& box, int line) {
  const float all = box.lineHeight * static_cast<float>(box.lines);
  return box.content.y + (box.content.height - all) * 0.5f * static_cast<float>(box.row) +
         box.lineHeight * static_cast<float>(line);
}

float LineLeft(const TextBox& box, std::string_view line, const GUIStyle& style) {
  return box.content.x + (box.content.width - Width(line, style)) * 0.5f * static_cast<float>(box.column);
}

// The x of shown-text offset i (on its line) and its line number.
Vector2 CaretAt(const TextBox& box, std::string_view shown, size_t i, const GUIStyle& style) {
  const size_t start = LineStart(shown, i);
  const std::string_view line = shown.substr(start, LineEnd(shown, start) - start);
  const int number = static_cast<int>(std::count(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
  GuiBackend* backend = GuiBackend::Current();
  const float x = backend != nullptr ? backend->CaretX(line, i - start, style) : 0.0f;
  return {LineLeft(box, line, style) + x, static_cast<float>(number)};
}

// The shown-text offset nearest a point.
size_t OffsetAt(const TextBox& box, std::string_view shown, Vector2 p, const GUIStyle& style) {
  int line = box.lineHeight > 0 ? static_cast<int>(std::floor((p.y - LineTop(box, 0)) / box.lineHeight)) : 0;
  line = std::clamp(line, 0, box.lines - 1);
  size_t start = 0;
  for (int k = 0; k < line; ++k) start = LineEnd(shown, start) + 1;
  const size_t end = LineEnd(shown, start);
  const std::string_view text = shown.substr(start, end - start);
  const float left = LineLeft(box, text, style);
  GuiBackend* backend = GuiBackend::Current();
  auto caretX = [&](size_t i) { return left + (backend != nullptr ? backend->CaretX(text, i - start, style) : 0.0f); };
  size_t best = start;
  float bestDistance = std::abs(p.x - caretX(start));
  for (size_t i = NextBoundary(shown, start); i <= end && i > start; i = NextBoundary(shown, i)) {
    const float d = std::abs(p.x - caretX(i));
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
    if (i == end) break;
  }
  return best;
}

// Offsets between the text and what is shown: a mask shows each code point as one mask character.
size_t ToShown(std::string_view text, size_t i, size_t maskBytes) {
  if (maskBytes == 0) return i;
  size_t points = 0;
  for (size_t k = 0; k < i && k < text.size(); k = NextBoundary(text, k)) ++points;
  return points * maskBytes;
}

size_t FromShown(std::string_view text, size_t shown, size_t maskBytes) {
  if (maskBytes == 0) return shown;
  size_t i = 0;
  for (size_t points = shown / maskBytes; points > 0 && i < text.size(); --points) i = NextBoundary(text, i);
  return i;
}

double Now() { return Time::realtimeSinceStartup(); }

bool DoText(ControlKind kind, const Rect& r, std::string& text, int maxLength, const GUIStyle& style, bool multiline,
            char32_t mask) {
  const Control c = NewControl();
  const Rect abs = Abs(r);
  State& s = S();
  Event& e = E();
  bool edited = false;
  if (maxLength >= 0 && Utf16Length(text) > maxLength) {
    TruncateUtf16(text, maxLength);
    edited = true;
  }
  const auto over = [&abs] { return Reacting() && MouseOver(abs); };
  // The text as shown: a password field's mask characters.
  std::string_view shown = text;
  size_t maskBytes = 0;
  if (mask != 0) {
    s.mask.clear();
    AppendUtf8(s.mask, mask);
    maskBytes = s.mask.size();
    s.mask.clear();
    for (size_t i = 0; i < text.size(); i = NextBoundary(text, i)) AppendUtf8(s.mask, mask);
    shown = s.mask;
  }
  const bool focused = s.keyboard == c.id;
  if (focused && s.editOwner != c.id) {
    // Focus that came another way than a click starts at the end.
    s.editOwner = c.id;
    s.caret = s.anchor = text.size();
    s.caretSince = Now();
  }
  if (focused) {
    s.caret = Boundary(text, s.caret);
    s.anchor = Boundary(text, s.anchor);
  }
  auto placeAt = [&](Vector2 p, bool extend) {
    const TextBox box = BoxOf(abs, style, shown);
    s.caret = FromShown(text, OffsetAt(box, shown, p, style), maskBytes);
    if (!extend) s.anchor = s.caret;
    s.caretSince = Now();
  };
  // Replaces the selection by `insert`, as much of it as the maximum length lets in.
  auto replace = [&](std::string_view insert) {
    const size_t from = std::min(s.caret, s.anchor), to = std::max(s.caret, s.anchor);
    std::string piece(insert);
    if (maxLength >= 0) {
      const int room = maxLength - (Utf16Length(text) - Utf16Length(std::string_view(text).substr(from, to - from)));
      TruncateUtf16(piece, std::max(0, room));
    }
    if (piece.empty() && from == to) return;
    text.replace(from, to - from, piece);
    s.caret = s.anchor = from + piece.size();
    s.caretSince = Now();
    edited = true;
  };
  switch (e.type) {
    case EventType::MouseDown:
      if (!Reacting() || !over()) break;
      s.keyboard = c.id;
      s.editOwner = c.id;
      s.hot = c.id;
      placeAt(Mouse(), focused && e.shift());
      e.Use();
      break;
    case EventType::MouseDrag:
      if (s.hot != c.id) break;
      placeAt(Mouse(), true);
      e.Use();
      break;
    case EventType::MouseUp:
      if (s.hot != c.id) break;
      s.hot = 0;
      e.Use();
      break;
    case EventType::KeyDown: {
      if (!Reacting() || !focused) break;
      const bool shift = e.shift();
      const bool command = e.control() || e.command();
      const bool selection = s.caret != s.anchor;
      auto move = [&](size_t to) {
        s.caret = to;
        if (!shift) s.anchor = to;
        s.caretSince = Now();
        e.Use();
      };
      // Select all, copy, cut and paste.
      if (command && (e.keyCode == KeyCode::A || e.keyCode == KeyCode::C || e.keyCode == KeyCode::X ||
                      e.keyCode == KeyCode::V)) {
        e.Use();
        GuiBackend* backend = GuiBackend::Current();
        const size_t from = std::min(s.caret, s.anchor), to = std::max(s.caret, s.anchor);
        if (e.keyCode == KeyCode::A) {
          s.anchor = 0;
          s.caret = text.size();
        } else if (e.keyCode == KeyCode::V) {
          if (backend == nullptr) break;
          std::string pasted = backend->ClipboardText();
          std::erase(pasted, '\r');
          if (!multiline) std::erase(pasted, '\n');
          replace(pasted);
        } else if (mask == 0 && selection) {  // a password is never copied out
          if (backend != nullptr) backend->SetClipboardText(std::string_view(text).substr(from, to - from));
          if (e.keyCode == KeyCode::X) replace("");
        }
        break;
      }
      // In a right-to-left line the arrows step the other way through the text.
      GuiBackend* backend = GuiBackend::Current();
      const size_t lineStart = LineStart(text, s.caret);
      const bool rtl = backend != nullptr && mask == 0 &&
                       backend->RightToLeft(std::string_view(text).substr(lineStart, LineEnd(text, lineStart) - lineStart));
      auto back = [&] { move(!shift && selection ? std::min(s.caret, s.anchor) : PrevBoundary(text, s.caret)); };
      auto forth = [&] { move(!shift && selection ? std::max(s.caret, s.anchor) : NextBoundary(text, s.caret)); };
      switch (e.keyCode) {
        case KeyCode::LeftArrow:
          rtl ? forth() : back();
          break;
        case KeyCode::RightArrow:
          rtl ? back() : forth();
          break;
        case KeyCode::Home: move(multiline ? LineStart(text, s.caret) : 0); break;
        case KeyCode::End: move(multiline ? LineEnd(text, s.caret) : text.size()); break;
        case KeyCode::UpArrow:
        case KeyCode::DownArrow: {
          if (!multiline) break;
          const TextBox box = BoxOf(abs, style, shown);
          const Vector2 at = CaretAt(box, shown, ToShown(text, s.caret, maskBytes), style);
          const float line = at.y + (e.keyCode == KeyCode::UpArrow ? -1.0f : 1.0f);
          if (line < 0 || line >= static_cast<float>(box.lines)) break;
          const Vector2 target(at.x, LineTop(box, static_cast<int>(line)) + box.lineHeight * 0.5f);
          move(FromShown(text, OffsetAt(box, shown, target, style), maskBytes));
          break;
        }
        case KeyCode::Backspace:
          if (!selection) s.anchor = PrevBoundary(text, s.caret);
          replace("");
          e.Use();
          break;
        case KeyCode::Delete:
          if (!selection) s.anchor = NextBoundary(text, s.caret);
          replace("");
          e.Use();
          break;
        default: {
          const bool lineBreak = e.keyCode == KeyCode::Return || e.character == U'\n' || e.character == U'\r';
          if (lineBreak) {
            if (multiline) {
              replace("\n");
              e.Use();
            }
            break;
          }
          const char32_t ch = e.character;
          if (ch < 0x20 || ch == 0x7F || command) break;
          std::string typed;
          AppendUtf8(typed, ch);
          replace(typed);
          e.Use();
          break;
        }
      }
      break;
    }
    case EventType::Repaint: {
      const Look look{false, over(), s.hot == c.id, focused, 0.0f};
      EditView edit;
      if (focused) {
        const TextBox box = BoxOf(abs, style, shown);
        const size_t caret = ToShown(text, s.caret, maskBytes), anchor = ToShown(text, s.anchor, maskBytes);
        const Vector2 at = CaretAt(box, shown, caret, style);
        const float thickness = std::max(1.0f, box.lineHeight / 16.0f);
        edit.caret = Rect(at.x, LineTop(box, static_cast<int>(at.y)), thickness, box.lineHeight);
        edit.caretVisible = std::fmod(std::max(0.0, Now() - s.caretSince), 1.0) < 0.5;
        s.selection.clear();
        for (size_t from = std::min(caret, anchor), to = std::max(caret, anchor); from < to;) {
          const size_t end = std::min(LineEnd(shown, from), to);
          const Vector2 a = CaretAt(box, shown, from, style), b = CaretAt(box, shown, end, style);
          s.selection.emplace_back(std::min(a.x, b.x), LineTop(box, static_cast<int>(a.y)), std::abs(b.x - a.x),
                                   box.lineHeight);
          from = end + 1;
        }
        edit.selection = s.selection;
      }
      Emit(kind, c, abs, shown, nullptr, style, look, {0, 0, 1, 1}, true, focused ? &edit : nullptr);
      break;
    }
    default:
      break;
  }
  if (edited) s.changed = true;
  return edited;
}

float DoSlider(bool horizontal, const Rect& r, float value, float start, float end, const GUIStyle& slider,
               const GUIStyle& thumb) {
  const Control c = NewControl();
  const Rect abs = Abs(r);
  State& s = S();
  Event& e = E();
  const float lo = std::min(start, end), hi = std::max(start, end);
  float v = std::isnan(value) ? lo : std::clamp(value, lo, hi);
  const float fixed = horizontal ? thumb.fixedWidth : thumb.fixedHeight;
  const float size = fixed > 0 ? fixed : kThumbSize;
  const float track = std::max(1.0f, (horizontal ? abs.width : abs.height) - size);
  auto valueAt = [&](Vector2 m) {
    const float along = horizontal ? m.x - abs.x : m.y - abs.y;
    return start + (end - start) * Mathf::Clamp01((along - size * 0.5f) / track);
  };
  const auto over = [&abs] { return Reacting() && MouseOver(abs); };
  switch (e.type) {
    case EventType::MouseDown:
      if (!Reacting() || !over()) break;
      s.hot = c.id;
      v = valueAt(Mouse());
      e.Use();
      break;
    case EventType::MouseDrag:
      if (s.hot != c.id) break;
      v = valueAt(Mouse());
      e.Use();
      break;
    case EventType::MouseUp:
      if (s.hot != c.id) break;
      s.hot = 0;
      e.Use();
      break;
    case EventType::Repaint: {
      const Look look{false, over(), s.hot == c.id, false, v};
      Emit(horizontal ? ControlKind::HorizontalSlider : ControlKind::VerticalSlider, c, abs, {}, nullptr, slider, look);
      const float t = end == start ? 0.0f : (v - start) / (end - start);
      const Rect thumbRect = horizontal ? Rect(abs.x + t * track, abs.y, size, abs.height)
                                        : Rect(abs.x, abs.y + t * track, abs.width, size);
      Emit(horizontal ? ControlKind::HorizontalSliderThumb : ControlKind::VerticalSliderThumb, c, thumbRect, {}, nullptr,
           thumb, look);
      break;
    }
    default:
      break;
  }
  if (v != value) s.changed = true;
  return v;
}

int DoGrid(ControlKind kind, const Rect& r, int selected, std::span<const GUIContent> contents, int xCount,
           const GUIStyle& style) {
  const Control c = NewControl();
  const int n = static_cast<int>(contents.size());
  if (n == 0) return selected;
  const int columns = std::clamp(xCount, 1, n);
  const int rows = (n + columns - 1) / columns;
  const Rect abs = Abs(r);
  const float gap = static_cast<float>(std::max(style.margin.left, style.margin.right));
  const float w = (abs.width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  const float h = (abs.height - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
  auto cellRect = [&](int i) {
    return Rect(abs.x + static_cast<float>(i % columns) * (w + gap), abs.y + static_cast<float>(i / columns) * (h + gap), w, h);
  };
  State& s = S();
  Event& e = E();
  auto cellAtMouse = [&]() {
    if (!s.inPass) return -1;
    for (int i = 0; i < n; ++i)
      if (MouseOver(cellRect(i))) return i;
    return -1;
  };
  int result = selected;
  switch (e.type) {
    case EventType::MouseDown: {
      const int cell = cellAtMouse();
      if (!Reacting() || cell < 0) break;
      s.hot = c.id;
      s.pressedCell = cell;
      e.Use();
      break;
    }
    case EventType::MouseDrag:
      if (s.hot == c.id) e.Use();
      break;
    case EventType::MouseUp: {
      if (s.hot != c.id) break;
      s.hot = 0;
      e.Use();
      const int cell = cellAtMouse();
      if (cell >= 0 && cell == s.pressedCell && cell != selected) {
        result = cell;
        s.changed = true;
      }
      s.pressedCell = -1;
      break;
    }
    case EventType::Repaint: {
      const int hover = cellAtMouse();
      for (int i = 0; i < n; ++i) {
        const Look look{i == selected, i == hover && (s.hot == 0 || s.hot == c.id), s.hot == c.id && s.pressedCell == i && i == hover};
        Emit(kind, c, cellRect(i), contents[static_cast<size_t>(i)].text, contents[static_cast<size_t>(i)].image, style, look);
      }
      break;
    }
    default:
      break;
  }
  return result;
}

void PushGroup(const Rect& abs, Vector2 origin) {
  S().groups.push_back({origin, Intersect(abs, Clip())});
  SyncEventMouse();
}

bool PopGroup(const char* who) {
  if (S().groups.empty()) {
    Log::Error(std::string("GUI: ") + who + " without a matching begin");
    return false;
  }
  S().groups.pop_back();
  SyncEventMouse();
  return true;
}

}  // namespace

// --- styles ---

Rect RectOffset::Add(const Rect& r) const {
  return {r.x - static_cast<float>(left), r.y - static_cast<float>(top), r.width + static_cast<float>(horizontal()),
          r.height + static_cast<float>(vertical())};
}
Rect RectOffset::Remove(const Rect& r) const {
  return {r.x + static_cast<float>(left), r.y + static_cast<float>(top), r.width - static_cast<float>(horizontal()),
          r.height - static_cast<float>(vertical())};
}

const GUIStyleState& GUIStyle::StateFor(bool on, bool hover_, bool active_, bool focused_) const {
  if (on) return active_ ? onActive : focused_ ? onFocused : hover_ ? onHover : onNormal;
  return active_ ? active : focused_ ? focused : hover_ ? hover : normal;
}

const GUIStyle& GUIStyle::none() {
  static const GUIStyle style;
  return style;
}

namespace {
GUIStyle Flat(std::string name, Color bg, Color hoverBg, Color activeBg, Color text, TextAnchor align, RectOffset padding) {
  GUIStyle s(std::move(name));
  s.normal = {nullptr, bg, text};
  s.hover = {nullptr, hoverBg, text};
  s.active = {nullptr, activeBg, text};
  s.focused = {nullptr, hoverBg, text};
  const Color onBg{0.25f, 0.45f, 0.75f, bg.a > 0 ? 1.0f : 0.0f};
  s.onNormal = {nullptr, onBg, text};
  s.onHover = {nullptr, onBg, text};
  s.onActive = {nullptr, activeBg, text};
  s.onFocused = {nullptr, onBg, text};
  s.alignment = align;
  s.padding = padding;
  s.fontSize = 16;
  return s;
}
}  // namespace

GUISkin::GUISkin() {
  const Color text{0.92f, 0.92f, 0.92f, 1};
  const Color panel{0.16f, 0.16f, 0.18f, 0.9f};
  const Color control{0.30f, 0.30f, 0.33f, 1};
  const Color hoverC{0.38f, 0.38f, 0.42f, 1};
  const Color activeC{0.20f, 0.20f, 0.22f, 1};
  const Color field{0.08f, 0.08f, 0.09f, 1};
  const Color none{0, 0, 0, 0};
  box = Flat("box", panel, panel, panel, text, TextAnchor::UpperCenter, {4, 4, 4, 4});
  label = Flat("label", none, none, none, text, TextAnchor::UpperLeft, {2, 2, 2, 2});
  label.wordWrap = true;
  button = Flat("button", control, hoverC, activeC, text, TextAnchor::MiddleCenter, {6, 6, 3, 3});
  toggle = Flat("toggle", control, hoverC, activeC, text, TextAnchor::MiddleLeft, {18, 4, 3, 3});
  textField = Flat("textfield", field, field, field, text, TextAnchor::MiddleLeft, {4, 4, 3, 3});
  textArea = Flat("textarea", field, field, field, text, TextAnchor::UpperLeft, {4, 4, 3, 3});
  textArea.wordWrap = true;
  window = Flat("window", panel, panel, panel, text, TextAnchor::UpperCenter, {8, 8, 24, 8});
  horizontalSlider = Flat("horizontalslider", field, field, field, text, TextAnchor::MiddleLeft, {});
  horizontalSliderThumb = Flat("horizontalsliderthumb", control, hoverC, activeC, text, TextAnchor::MiddleCenter, {});
  verticalSlider = Flat("verticalslider", field, field, field, text, TextAnchor::MiddleLeft, {});
  verticalSliderThumb = Flat("verticalsliderthumb", control, hoverC, activeC, text, TextAnchor::MiddleCenter, {});
  horizontalScrollbar = Flat("horizontalscrollbar", field, field, field, text, TextAnchor::MiddleLeft, {});
  horizontalScrollbarThumb = Flat("horizontalscrollbarthumb", control, hoverC, activeC, text, TextAnchor::MiddleCenter, {});
  verticalScrollbar = Flat("verticalscrollbar", field, field, field, text, TextAnchor::MiddleLeft, {});
  verticalScrollbarThumb = Flat("verticalscrollbarthumb", control, hoverC, activeC, text, TextAnchor::MiddleCenter, {});
  scrollView = Flat("scrollview", none, none, none, text, TextAnchor::UpperLeft, {});
}

const GUIStyle* GUISkin::FindStyle(std::string_view styleName) const {
  auto same = [styleName](const std::string& n) {
    return n.size() == styleName.size() && std::equal(n.begin(), n.end(), styleName.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const GUIStyle* s : {&box, &label, &textField, &textArea, &button, &toggle, &window, &horizontalSlider,
                            &horizontalSliderThumb, &verticalSlider, &verticalSliderThumb, &horizontalScrollbar,
                            &horizontalScrollbarThumb, &verticalScrollbar, &verticalScrollbarThumb, &scrollView})
    if (same(s->name)) return s;
  for (const GUIStyle& s : customStyles)
    if (same(s.name)) return &s;
  return nullptr;
}

const GUIStyle& GUISkin::GetStyle(std::string_view styleName) const {
  if (const GUIStyle* s = FindStyle(styleName)) return *s;
  Log::Warning("Unable to find style '" + std::string(styleName) + "' in skin '" + name + "'");
  return GUIStyle::none();
}

// --- events ---

Event& Event::current() { return S().inPass ? S().passEvent : (S().outside = Event{}); }

Event Event::Mouse(EventType type, Vector2 position, int button) {
  Event e;
  e.type = e.rawType = type;
  e.mousePosition = position;
  e.button = button;
  e.clickCount = type == EventType::MouseDown ? 1 : 0;
  return e;
}

Event Event::Key(EventType type, KeyCode key, char32_t character, EventModifiers modifiers) {
  Event e;
  e.type = e.rawType = type;
  e.keyCode = key;
  e.character = character;
  e.modifiers = modifiers;
  return e;
}

Event Event::Scroll(Vector2 position, Vector2 delta) {
  Event e;
  e.type = e.rawType = EventType::ScrollWheel;
  e.mousePosition = position;
  e.delta = delta;
  return e;
}

// --- state ---

Color GUI::color() { return S().color; }
void GUI::SetColor(const Color& c) { S().color = c; }
Color GUI::backgroundColor() { return S().background; }
void GUI::SetBackgroundColor(const Color& c) { S().background = c; }
Color GUI::contentColor() { return S().content; }
void GUI::SetContentColor(const Color& c) { S().content = c; }
bool GUI::enabled() { return S().enabled; }
void GUI::SetEnabled(bool enabled) { S().enabled = enabled; }
int GUI::depth() { return S().depth; }
void GUI::SetDepth(int depth) { S().depth = depth; }
const Matrix4x4& GUI::matrix() { return S().matrix; }
void GUI::SetMatrix(const Matrix4x4& m) {
  S().matrix = m;
  S().inverse = m.inverse();
  S().callMatrixStale = true;
  UpdateMouse(S());
  SyncEventMouse();
}
GUISkin& GUI::skin() { return Skin(); }
std::shared_ptr<GUISkin> GUI::SetSkin(std::shared_ptr<GUISkin> skin) { return std::exchange(S().skin, std::move(skin)); }
bool GUI::changed() { return S().changed; }
void GUI::SetChanged(bool changed) { S().changed = changed; }

void GUI::RotateAroundPivot(float angle, Vector2 pivot) {
  const Vector3 p(pivot.x, pivot.y, 0);
  SetMatrix(Matrix4x4::Translate(p) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, angle)) * Matrix4x4::Translate(-p) * S().matrix);
}

void GUI::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
  const Vector3 p(pivot.x, pivot.y, 0);
  SetMatrix(Matrix4x4::Translate(p) * Matrix4x4::Scale(Vector3(scale.x, scale.y, 1)) * Matrix4x4::Translate(-p) * S().matrix);
}

// --- controls ---

void GUI::Box(const Rect& r, const GUIContent& c) { Box(r, c, Skin().box); }
void GUI::Box(const Rect& r, const GUIContent& c, const GUIStyle& s) {
  const Control ctl = NewControl();
  Emit(ControlKind::Box, ctl, Abs(r), c.text, c.image, s);
}
void GUI::Label(const Rect& r, const GUIContent& c) { Label(r, c, Skin().label); }
void GUI::Label(const Rect& r, const GUIContent& c, const GUIStyle& s) {
  const Control ctl = NewControl();
  Emit(ControlKind::Label, ctl, Abs(r), c.text, c.image, s);
}
bool GUI::Button(const Rect& r, const GUIContent& c) { return Button(r, c, Skin().button); }
bool GUI::Button(const Rect& r, const GUIContent& c, const GUIStyle& s) { return DoButton(ControlKind::Button, r, c, s, false); }
bool GUI::RepeatButton(const Rect& r, const GUIContent& c) { return RepeatButton(r, c, Skin().button); }
bool GUI::RepeatButton(const Rect& r, const GUIContent& c, const GUIStyle& s) {
  return DoButton(ControlKind::RepeatButton, r, c, s, true);
}
bool GUI::Toggle(const Rect& r, bool value, const GUIContent& c) { return Toggle(r, value, c, Skin().toggle); }
bool GUI::Toggle(const Rect& r, bool value, const GUIContent& c, const GUIStyle& s) {
  if (!DoButton(ControlKind::Toggle, r, c, s, false, value)) return value;
  S().changed = true;
  return !value;
}
bool GUI::TextField(const Rect& r, std::string& text, int maxLength) { return TextField(r, text, maxLength, Skin().textField); }
bool GUI::TextField(const Rect& r, std::string& text, int maxLength, const GUIStyle& s) {
  return DoText(ControlKind::TextField, r, text, maxLength, s, false, 0);
}
bool GUI::TextArea(const Rect& r, std::string& text, int maxLength) { return TextArea(r, text, maxLength, Skin().textArea); }
bool GUI::TextArea(const Rect& r, std::string& text, int maxLength, const GUIStyle& s) {
  return DoText(ControlKind::TextArea, r, text, maxLength, s, true, 0);
}
bool GUI::PasswordField(const Rect& r, std::string& password, char32_t mask, int maxLength) {
  return PasswordField(r, password, mask, maxLength, Skin().textField);
}
bool GUI::PasswordField(const Rect& r, std::string& password, char32_t mask, int maxLength, const GUIStyle& s) {
  return DoText(ControlKind::PasswordField, r, password, maxLength, s, false, mask == 0 ? U'*' : mask);
}
float GUI::HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue) {
  return HorizontalSlider(r, value, leftValue, rightValue, Skin().horizontalSlider, Skin().horizontalSliderThumb);
}
float GUI::HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue, const GUIStyle& slider,
                            const GUIStyle& thumb) {
  return DoSlider(true, r, value, leftValue, rightValue, slider, thumb);
}
float GUI::VerticalSlider(const Rect& r, float value, float topValue, float bottomValue) {
  return VerticalSlider(r, value, topValue, bottomValue, Skin().verticalSlider, Skin().verticalSliderThumb);
}
float GUI::VerticalSlider(const Rect& r, float value, float topValue, float bottomValue, const GUIStyle& slider,
                          const GUIStyle& thumb) {
  return DoSlider(false, r, value, topValue, bottomValue, slider, thumb);
}
int GUI::SelectionGrid(const Rect& r, int selected, std::span<const GUIContent> contents, int xCount) {
  return SelectionGrid(r, selected, contents, xCount, Skin().button);
}
int GUI::SelectionGrid(const Rect& r, int selected, std::span<const GUIContent> contents, int xCount, const GUIStyle& s) {
  return DoGrid(ControlKind::SelectionGrid, r, selected, contents, xCount, s);
}
int GUI::Toolbar(const Rect& r, int selected, std::span<const GUIContent> contents) {
  return Toolbar(r, selected, contents, Skin().button);
}
int GUI::Toolbar(const Rect& r, int selected, std::span<const GUIContent> contents, const GUIStyle& s) {
  return DoGrid(ControlKind::Toolbar, r, selected, contents, static_cast<int>(contents.size()), s);
}

// --- textures ---

void GUI::CalculateScaledTextureRects(const Rect& r, ScaleMode mode, float imageAspect, Rect& outScreen, Rect& outTexCoords) {
  outScreen = r;
  outTexCoords = {0, 0, 1, 1};
  if (r.height <= 0 || imageAspect <= 0) return;
  const float rectAspect = r.width / r.height;
  switch (mode) {
    case ScaleMode::StretchToFill:
      return;
    case ScaleMode::ScaleToFit:
      if (imageAspect > rectAspect) {
        const float h = r.width / imageAspect;
        outScreen = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
      } else {
        const float w = r.height * imageAspect;
        outScreen = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
      }
      return;
    case ScaleMode::ScaleAndCrop:
      if (imageAspect > rectAspect) {
        const float f = rectAspect / imageAspect;
        outTexCoords = {(1 - f) * 0.5f, 0, f, 1};
      } else {
        const float f = imageAspect / rectAspect;
        outTexCoords = {0, (1 - f) * 0.5f, 1, f};
      }
      return;
  }
}

void GUI::DrawTexture(const Rect& r, const UI::Texture* texture, ScaleMode mode, bool alphaBlend, float imageAspect) {
  const Control c = NewControl();
  if (texture == nullptr || !Repainting()) return;
  const float aspect = imageAspect > 0 ? imageAspect
                                       : static_cast<float>(texture->width()) / static_cast<float>(std::max(1, texture->height()));
  Rect screen, coords;
  CalculateScaledTextureRects(Abs(r), mode, aspect, screen, coords);
  Emit(ControlKind::Texture, c, screen, {}, texture, GUIStyle::none(), {}, coords, alphaBlend);
}

void GUI::DrawTextureWithTexCoords(const Rect& r, const UI::Texture* texture, const Rect& texCoords, bool alphaBlend) {
  const Control c = NewControl();
  if (texture == nullptr) return;
  Emit(ControlKind::Texture, c, Abs(r), {}, texture, GUIStyle::none(), {}, texCoords, alphaBlend);
}

// --- groups, scroll views, windows ---

void GUI::BeginGroup(const Rect& r) { BeginGroup(r, GUIContent(), GUIStyle::none()); }
void GUI::BeginGroup(const Rect& r, const GUIContent& c, const GUIStyle& s) {
  const Control ctl = NewControl();
  const Rect abs = Abs(r);
  if (&s != &GUIStyle::none()) Emit(ControlKind::Group, ctl, abs, c.text, c.image, s);
  PushGroup(abs, abs.position());
}
void GUI::EndGroup() { PopGroup("EndGroup"); }

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view, bool alwaysH, bool alwaysV) {
  return BeginScrollView(position, scroll, view, alwaysH, alwaysV, Skin().horizontalScrollbar, Skin().verticalScrollbar);
}

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view, bool alwaysH, bool alwaysV,
                             const GUIStyle& hBar, const GUIStyle& vBar) {
  const Control c = NewControl();
  State& st = S();
  const Rect abs = Abs(position);
  const bool needV = alwaysV || view.height > position.height;
  const bool needH = alwaysH || view.width > position.width + (needV ? -kScrollbarSize : 0.0f);
  const Rect inner{abs.x, abs.y, abs.width - (needV ? kScrollbarSize : 0.0f), abs.height - (needH ? kScrollbarSize : 0.0f)};
  const Vector2 maxScroll{std::max(0.0f, view.width - inner.width), std::max(0.0f, view.height - inner.height)};
  // A wheel taken at the end of this view earlier in the frame.
  for (PendingScroll& p : st.pendingScrolls) {
    if (p.id != c.id || !p.set) continue;
    scroll = p.scroll;
    p.set = false;
  }
  Vector2 s{std::clamp(scroll.x, 0.0f, maxScroll.x), std::clamp(scroll.y, 0.0f, maxScroll.y)};
  if (Repainting()) {
    Emit(ControlKind::ScrollView, c, abs, {}, nullptr, Skin().scrollView);
    if (needV) {
      const Rect bar{inner.xMax(), abs.y, kScrollbarSize, inner.height};
      const float frac = view.height > 0 ? std::min(1.0f, inner.height / view.height) : 1.0f;
      const float y = maxScroll.y > 0 ? s.y / maxScroll.y * bar.height * (1 - frac) : 0.0f;
      Emit(ControlKind::VerticalScrollbar, c, bar, {}, nullptr, vBar, {false, false, false, false, s.y});
      Emit(ControlKind::ScrollbarThumb, c, {bar.x, bar.y + y, bar.width, bar.height * frac}, {}, nullptr,
           Skin().verticalScrollbarThumb);
    }
    if (needH) {
      const Rect bar{abs.x, inner.yMax(), inner.width, kScrollbarSize};
      const float frac = view.width > 0 ? std::min(1.0f, inner.width / view.width) : 1.0f;
      const float x = maxScroll.x > 0 ? s.x / maxScroll.x * bar.width * (1 - frac) : 0.0f;
      Emit(ControlKind::HorizontalScrollbar, c, bar, {}, nullptr, hBar, {false, false, false, false, s.x});
      Emit(ControlKind::ScrollbarThumb, c, {bar.x + x, bar.y, bar.width * frac, bar.height}, {}, nullptr,
           Skin().horizontalScrollbarThumb);
    }
  }
  st.scrollViews.push_back({c.id, abs, maxScroll, s});
  PushGroup(inner, {inner.x - s.x - view.x, inner.y - s.y - view.y});
  if (s.x != scroll.x || s.y != scroll.y) st.changed = true;
  return s;
}

void GUI::EndScrollView(bool handleScrollWheel) {
  State& st = S();
  if (!PopGroup("EndScrollView") || st.scrollViews.empty()) return;
  const OpenScrollView view = st.scrollViews.back();
  st.scrollViews.pop_back();
  Event& e = E();
  if (!handleScrollWheel || e.type != EventType::ScrollWheel || !Reacting() || !MouseOver(view.rect)) return;
  const Vector2 s{std::clamp(view.scroll.x + e.delta.x * kWheelStep, 0.0f, view.maxScroll.x),
                  std::clamp(view.scroll.y + e.delta.y * kWheelStep, 0.0f, view.maxScroll.y)};
  e.Use();
  if (s.x == view.scroll.x && s.y == view.scroll.y) return;
  PendingScroll* slot = nullptr;
  for (PendingScroll& p : st.pendingScrolls)
    if (p.id == view.id || (!p.set && slot == nullptr)) slot = &p;
  if (slot == nullptr) slot = &st.pendingScrolls.emplace_back();
  *slot = {view.id, s, true};
  st.changed = true;
}

Rect GUI::Window(int id, const Rect& clientRect, FunctionRef<void(int)> func, const GUIContent& text) {
  return Window(id, clientRect, func, text, Skin().window);
}

Rect GUI::Window(int id, const Rect& clientRect, FunctionRef<void(int)> func, const GUIContent& text, const GUIStyle& s) {
  const Control c = NewControl();
  State& st = S();
  WindowContext context{id, clientRect};
  WindowContext* outer = st.window;
  st.window = &context;
  const Rect abs = Abs(clientRect);
  Emit(ControlKind::Window, c, abs, text.text, text.image, s);
  PushGroup(abs, abs.position());
  const size_t depthBefore = st.groups.size();
  func(id);
  while (st.groups.size() > depthBefore) {
    Log::Error("GUI: a group or scroll view left open in a window");
    st.groups.pop_back();
  }
  st.groups.pop_back();
  // The window's body takes the presses that no control in it took.
  Event& e = E();
  if (st.inPass && e.type == EventType::MouseDown && MouseOver(abs)) e.Use();
  st.window = outer;
  return context.rect;
}

void GUI::DragWindow() { DragWindow(Rect(0, 0, 10000, 10000)); }

void GUI::DragWindow(const Rect& dragArea) {
  State& s = S();
  if (s.window == nullptr) {
    Log::Error("GUI: DragWindow outside a window function");
    return;
  }
  const Control c = NewControl();
  Event& e = E();
  switch (e.type) {
    case EventType::MouseDown:
      if (!Reacting() || !MouseOver(Abs(dragArea))) break;
      s.hot = c.id;
      e.Use();
      break;
    case EventType::MouseDrag: {
      if (s.hot != c.id) break;
      const Vector3 d = s.inverse.MultiplyVector(Vector3(e.delta.x, e.delta.y, 0));
      s.window->rect.x += d.x;
      s.window->rect.y += d.y;
      e.Use();
      break;
    }
    case EventType::MouseUp:
      if (s.hot != c.id) break;
      s.hot = 0;
      e.Use();
      break;
    default:
      break;
  }
}

// --- focus ---

void GUI::SetNextControlName(std::string_view name) {
  S().nextName.assign(name);
  S().hasNextName = true;
}

std::string_view GUI::GetNameOfFocusedControl() { return S().focusedName; }

void GUI::FocusControl(std::string_view name) {
  S().pendingFocus.assign(name);
  S().hasPendingFocus = true;
}

// --- pass driver ---

int GUI::hotControl() { return S().hot; }
int GUI::keyboardControl() { return S().keyboard; }
void GUI::SetKeyboardControl(int id) { S().keyboard = id; }
bool GUI::inPass() { return S().inPass; }

void GUI::BeginPass(const Event& e) {
  State& s = S();
  s.passEvent = e;
  s.passEvent.rawType = e.type;
  s.rawMouse = e.mousePosition;
  s.inPass = true;
  s.color = s.background = s.content = Color(1, 1, 1, 1);
  s.enabled = true;
  s.skin.reset();  // a skin set in one pass does not reach the next
  s.depth = 0;
  s.matrix = s.inverse = Matrix4x4::identity;
  s.callMatrixStale = true;
  UpdateMouse(s);
  s.changed = false;
  s.groups.clear();
  s.scrollViews.clear();
  s.nextId = 0;
  s.nameCount = 0;
  s.hasNextName = false;
  s.window = nullptr;
  if (e.type == EventType::Repaint)
    if (GuiBackend* backend = GuiBackend::Current()) backend->BeginRepaint();
}

void GUI::EndPass() {
  State& s = S();
  if (!s.inPass) return;
  if (!s.groups.empty()) {
    Log::Error("GUI: a group or scroll view was not ended in this pass");
    s.groups.clear();
  s.scrollViews.clear();
  }
  auto idOf = [&s](std::string_view name) {
    for (size_t i = 0; i < s.nameCount; ++i)
      if (s.names[i].name == name) return s.names[i].id;
    return 0;
  };
  const bool repaint = s.passEvent.rawType == EventType::Repaint;
  if (repaint && s.hasPendingFocus) {
    s.keyboard = idOf(s.pendingFocus);
    s.hasPendingFocus = false;
  }
  // A release that no control took ends any capture.
  if (s.passEvent.type == EventType::MouseUp) s.hot = 0;
  s.focusedName.clear();
  for (size_t i = 0; i < s.nameCount; ++i)
    if (s.keyboard != 0 && s.names[i].id == s.keyboard) s.focusedName.assign(s.names[i].name);
  s.inPass = false;
  if (repaint)
    if (GuiBackend* backend = GuiBackend::Current()) backend->EndRepaint();
}

Vector2 GUI::ScreenPositionToGUI(Vector2 p) { return {p.x, static_cast<float>(Display::height()) - p.y}; }

Vector2 GUI::GUIToScreenPoint(Vector2 p) {
  const Vector3 q = S().matrix.MultiplyPoint(Vector3(p.x + Offset().x, p.y + Offset().y, 0));
  return {q.x, q.y};
}

Vector2 GUI::ScreenToGUIPoint(Vector2 p) {
  const Vector3 q = S().inverse.MultiplyPoint(Vector3(p.x, p.y, 0));
  return {q.x - Offset().x, q.y - Offset().y};
}

void GUI::ResetForTests() {
  State& s = S();
  for (PendingScroll& p : s.pendingScrolls) p.set = false;
  s.inPass = false;
  s.skin.reset();
  s.hot = s.keyboard = s.editOwner = 0;
  s.caret = s.anchor = 0;
  s.pressedCell = -1;
  s.hasPendingFocus = false;
  s.focusedName.clear();
  s.groups.clear();
  s.scrollViews.clear();
  s.nameCount = 0;
  s.hasNextName = false;
  s.window = nullptr;
}

}  // namespace Engine::GUI

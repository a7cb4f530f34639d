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
#include "engine/ui/TextEditing.h"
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
  UI::TextEditor editor;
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
// The focused field's caret and selection (see UI::TextEditor). Drawing and clicks
// place them by the backend's text measures, left to right: a right-to-left line is
// measured as the backend shapes it, so its caret goes where its glyphs stand.

// Where a field's shown lines stand: the content box, the line height and the
// alignment's column and row (0 start, 1 middle, 2 end).
class FieldGeometry final : public UI::TextFieldGeometry {
 public:
  FieldGeometry(const Rect& abs, const GUIStyle& style, std::string_view shown)
      : _style(style), _backend(GuiBackend::Current()) {
    _content = style.padding.Remove(abs);
    const int size = style.fontSize > 0 ? style.fontSize : 16;
    _lineHeight = static_cast<float>(size) * 1.2f;
    const int anchor = static_cast<int>(style.alignment);
    _column = anchor % 3;
    _row = anchor / 3;
    _lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
  }
  float LineTop(int line) const override {
    const float all = _lineHeight * static_cast<float>(_lines);
    return _content.y + (_content.height - all) * 0.5f * static_cast<float>(_row) +
           _lineHeight * static_cast<float>(line);
  }
  float LineHeight() const override { return _lineHeight; }
  float LineLeft(int, std::string_view line) const override {
    return _content.x + (_content.width - Width(line)) * 0.5f * static_cast<float>(_column);
  }
  float CaretX(std::string_view line, std::size_t offset) const override {
    return _backend != nullptr ? _backend->CaretX(line, offset, _style) : 0.0f;
  }
  bool RightToLeft(std::string_view line) const override { return _backend != nullptr && _backend->RightToLeft(line); }

 private:
  float Width(std::string_view segment) const {
    if (segment.empty() || _backend == nullptr) return 0;
    return std::max(0.0f, _backend->MeasureText(segment, _style, 0).x - static_cast<float>(_style.padding.horizontal()));
  }
  const GUIStyle& _style;    // not a Ref: the geometry lives inside one control's call
  GuiBackend* _backend;      // not a Ref: the geometry lives inside one control's call
  Rect _content;
  float _lineHeight = 16;
  int _column = 0, _row = 0, _lines = 1;
};

class BackendClipboard final : public UI::TextClipboard {
 public:
  std::string Text() const override {
    GuiBackend* backend = GuiBackend::Current();
    return backend != nullptr ? backend->ClipboardText() : std::string();
  }
  void SetText(std::string_view text) override {
    if (GuiBackend* backend = GuiBackend::Current()) backend->SetClipboardText(text);
  }
};

double Now() { return Time::realtimeSinceStartup(); }

bool DoText(ControlKind kind, const Rect& r, std::string& text, int maxLength, const GUIStyle& style, bool multiline,
            char32_t mask) {
  const Control c = NewControl();
  const Rect abs = Abs(r);
  State& s = S();
  Event& e = E();
  UI::TextEditor& editor = s.editor;
  UI::TextEditRules rules;
  rules.multiline = multiline;
  rules.mask = mask;
  rules.maxLength = maxLength;
  bool edited = UI::TextEditor::Limit(text, rules);
  const auto over = [&abs] { return Reacting() && MouseOver(abs); };
  // The text as shown: a password field's mask characters.
  std::string_view shown = text;
  if (mask != 0) {
    UI::TextEditor::Shown(text, mask, s.mask);
    shown = s.mask;
  }
  const bool focused = s.keyboard == c.id;
  if (focused && s.editOwner != c.id) {
    // Focus that came another way than a click starts at the end.
    s.editOwner = c.id;
    editor.MoveTo(text.size(), false, Now());
  }
  if (focused) editor.Fit(text);
  switch (e.type) {
    case EventType::MouseDown:
      if (!Reacting() || !over()) break;
      s.keyboard = c.id;
      s.editOwner = c.id;
      s.hot = c.id;
      editor.PlaceAt(text, shown, FieldGeometry(abs, style, shown), Mouse(), mask, focused && e.shift(), Now());
      e.Use();
      break;
    case EventType::MouseDrag:
      if (s.hot != c.id) break;
      editor.PlaceAt(text, shown, FieldGeometry(abs, style, shown), Mouse(), mask, true, Now());
      e.Use();
      break;
    case EventType::MouseUp:
      if (s.hot != c.id) break;
      s.hot = 0;
      e.Use();
      break;
    case EventType::KeyDown: {
      if (!Reacting() || !focused) break;
      const bool command = e.control() || e.command();
      UI::EditKey key;
      bool known = true;
      switch (e.keyCode) {
        case KeyCode::LeftArrow: key = UI::EditKey::Left; break;
        case KeyCode::RightArrow: key = UI::EditKey::Right; break;
        case KeyCode::UpArrow: key = UI::EditKey::Up; break;
        case KeyCode::DownArrow: key = UI::EditKey::Down; break;
        case KeyCode::Home: key = UI::EditKey::Home; break;
        case KeyCode::End: key = UI::EditKey::End; break;
        case KeyCode::Backspace: key = UI::EditKey::Backspace; break;
        case KeyCode::Delete: key = UI::EditKey::Delete; break;
        case KeyCode::A: key = UI::EditKey::SelectAll; known = command; break;
        case KeyCode::C: key = UI::EditKey::Copy; known = command; break;
        case KeyCode::X: key = UI::EditKey::Cut; known = command; break;
        case KeyCode::V: key = UI::EditKey::Paste; known = command; break;
        default:
          key = UI::EditKey::NewLine;
          known = e.keyCode == KeyCode::Return || e.character == U'\n' || e.character == U'\r';
          break;
      }
      if (known) {
        BackendClipboard clipboard;
        const auto result = editor.Key(key, e.shift(), text, shown, FieldGeometry(abs, style, shown), rules, clipboard, Now());
        edited = result.edited || edited;
        if (result.used) e.Use();
        break;
      }
      const char32_t ch = e.character;
      if (ch < 0x20 || ch == 0x7F || command) break;
      std::string typed;
      AppendUtf8(typed, ch);
      edited = editor.Type(text, typed, rules, Now()) || edited;
      e.Use();
      break;
    }
    case EventType::Repaint: {
      const Look look{false, over(), s.hot == c.id, focused, 0.0f};
      EditView edit;
      if (focused) {
        const FieldGeometry geometry(abs, style, shown);
        edit.caret = editor.CaretRect(text, shown, geometry, mask, std::max(1.0f, geometry.LineHeight() / 16.0f));
        edit.caretVisible = editor.CaretVisible(Now());
        editor.SelectionRects(text, shown, geometry, mask, s.selection);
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
  s.editor = {};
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

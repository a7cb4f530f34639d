/*
 * Turns GUI draw calls into coloured or textured quads for a UI::DrawList, and SDL input into GUI
 * events. In a repaint, BeginRepaint empties the quad list, Draw fills it and EndRepaint drops
 * text textures that have gone unused; AppendTo then sorts the quads by depth and hands them over.
 * Text is rasterized when its look is first seen and reused from a cache after that. Quads hold
 * raw texture pointers, which stay good because texts drawn in the current repaint are not
 * evicted. Input is separate: BeginEvents empties a queue, HandleSdl appends to it and Events
 * exposes it.
 */
#include "engine/backend/sdl/SdlGuiBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/Display.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextEditing.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Texture.h"

namespace Engine {

namespace {

using GUI::DrawCall;
using GUI::EventType;
using GUI::GUIStyle;

constexpr std::uint64_t kKeepTextRepaints = 120;  // a text not drawn for this long is dropped

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull; }
// The bytes are read as unsigned char so that UTF-8 bytes above 0x7F are not sign-extended where
// char is signed, and the key is the same on each platform.
std::uint64_t HashText(std::string_view s, std::uint64_t h) {
  for (unsigned char c : s) h = Mix(h, c);
  return h;
}
// Hashing the bit pattern keeps widths such as 100.0 and 100.25 apart, which a cast to an integer
// would merge.
std::uint64_t Bits(float f) {
  std::uint32_t u;
  static_assert(sizeof u == sizeof f);
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Letters and digits are mapped by distance, so SDLK_c becomes KeyCode::A + 2. This needs A to Z
// and Alpha0 to Alpha9 to be consecutive in KeyCode. A key not listed gives None, and its event is
// still queued.
KeyCode KeyOf(SDL_Keycode code) {
  const auto offset = [](KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); };
  if (code >= SDLK_a && code <= SDLK_z) return offset(KeyCode::A, code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return offset(KeyCode::Alpha0, code - SDLK_0);
  switch (code) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: return KeyCode::None;
  }
}

// The KMOD masks cover the left and the right key together, so either one sets the flag.
GUI::EventModifiers ModifiersOf(Uint16 mod) {
  using M = GUI::EventModifiers;
  M m = M::None;
  if ((mod & KMOD_SHIFT) != 0) m = m | M::Shift;
  if ((mod & KMOD_CTRL) != 0) m = m | M::Control;
  if ((mod & KMOD_ALT) != 0) m = m | M::Alt;
  if ((mod & KMOD_GUI) != 0) m = m | M::Command;
  if ((mod & KMOD_CAPS) != 0) m = m | M::CapsLock;
  return m;
}

}  // namespace

// Becomes the current backend and remembers the one it replaced, so that backends can nest.
SdlGuiBackend::SdlGuiBackend() : _previous(GuiBackend::Current()) {
  _quads.reserve(256);
  _sorted.reserve(256);
  _events.reserve(32);
  GuiBackend::SetCurrent(this);
}

SdlGuiBackend::~SdlGuiBackend() {
  // The former backend is restored only while this one is still current; a backend installed later
  // stays in place.
  if (GuiBackend::Current() == this) GuiBackend::SetCurrent(_previous);
}

Vector2 SdlGuiBackend::ScreenSize() const {
  return {static_cast<float>(Display::width()), static_cast<float>(Display::height())};
}

void SdlGuiBackend::BeginRepaint() {
  _quads.clear();
  // This counter is the clock of the text cache: AddText stamps entries with it and EndRepaint
  // measures their age by it.
  ++_repaint;
}

void SdlGuiBackend::EndRepaint() {
  // Texts not drawn for a while are let go; a steady frame erases nothing.
  for (auto it = _texts.begin(); it != _texts.end();) {
    // A text last drawn in repaint 10 survives repaint 130 and is erased in 131. The unsigned
    // difference can't wrap, since each stamp is a copy of an earlier or equal _repaint.
    if (_repaint - it->second.lastRepaint > kKeepTextRepaints) {
      it = _texts.erase(it);
    } else {
      ++it;
    }
  }
}

// Stores one quad, already transformed to window pixels. A null texture means a flat colour, and
// an empty or negative rectangle adds nothing.
void SdlGuiBackend::AddQuad(const DrawCall& call, const Rect& r, const UI::Texture* texture, Rect uv, Color color) {
  if (r.width <= 0 || r.height <= 0) return;
  Quad q;
  q.texture = texture;
  q.depth = call.depth;
  q.order = static_cast<std::uint32_t>(_quads.size());
  const float screenHeight = ScreenSize().y;
  // GUI space (y down) through the matrix, then to the window's y-up pixels.
  const Vector2 corners[4] = {{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}};
  // Paired by index with the corners, bottom left first, so the lower v lands on the rectangle's
  // bottom edge.
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  const Color32 c = color;
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = call.matrix.MultiplyPoint(Vector3(corners[i].x, corners[i].y, 0));
    // With a window 600 high, a GUI y of 20 becomes 580.
    q.v[i] = {Vector2(p.x, screenHeight - p.y), c, uvs[i]};
  }
  // A group's clip holds for unrotated drawing; under a turning matrix its corners
  // would not bound the rotated area, so a turned control is left unclipped.
  const bool plain = call.matrix.m01 == 0 && call.matrix.m10 == 0;
  // A clip a million units wide or more counts as no clip at all.
  if (plain && call.clip.width < 1.0e6f) {
    const Vector3 a = call.matrix.MultiplyPoint(Vector3(call.clip.x, call.clip.yMax(), 0));
    const Vector3 b = call.matrix.MultiplyPoint(Vector3(call.clip.xMax(), call.clip.y, 0));
    q.clipped = true;
    // The larger GUI y becomes the lower edge after the flip: in a 600 high window, a clip from y
    // 100 to 300 gives y 300 and height 200. The min, max and abs keep the rectangle valid when
    // the matrix mirrors an axis.
    q.clip = Rect(std::min(a.x, b.x), screenHeight - std::max(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  _quads.push_back(q);
}

void SdlGuiBackend::AddText(const DrawCall& call, const GUIStyle& style, const Rect& content, std::string_view text,
                            Color color) {
  std::string_view shown = text;
  if (_shaper) {
    // Kept in a member because shown only views the characters, and they must last until the
    // layout below.
    _shaped = _shaper(text);
    shown = _shaped;
  }
  const int size = style.fontSize > 0 ? style.fontSize : 16;
  const Color32 c = color;
  // The key holds the size and colour but not the position, so a moved text reuses its texture
  // while a resized or recoloured one gets a new entry, and the old one ages out.
  std::uint64_t key = HashText(shown, 0xCBF29CE484222325ull);
  key = Mix(key, static_cast<std::uint64_t>(size));
  key = Mix(key, static_cast<std::uint64_t>(style.fontStyle));
  key = Mix(key, static_cast<std::uint64_t>(style.alignment));
  key = Mix(key, (static_cast<std::uint64_t>(c.r) << 24) | (static_cast<std::uint64_t>(c.g) << 16) |
                     (static_cast<std::uint64_t>(c.b) << 8) | c.a);
  key = Mix(key, Bits(content.width));
  key = Mix(key, Bits(content.height));
  key = Mix(key, style.wordWrap ? 1u : 0u);
  key = Mix(key, reinterpret_cast<std::uintptr_t>(style.font.get()));
  auto it = _texts.find(key);
  if (it == _texts.end()) {
    std::shared_ptr<UI::Font> font = style.font ? style.font : UI::Font::Default();
    CachedText entry;
    // Without a font, or when no pixels result, the entry is stored with no texture, so the work
    // is not repeated in each repaint.
    if (font) {
      UI::TextSettings settings;
      settings.font = font;
      settings.fontSize = size;
      settings.fontStyle = style.fontStyle;
      settings.alignment = style.alignment;
      settings.richText = style.richText;
      settings.horizontalOverflow = style.wordWrap ? UI::HorizontalWrapMode::Wrap : UI::HorizontalWrapMode::Overflow;
      settings.verticalOverflow = UI::VerticalWrapMode::Overflow;
      settings.rgba = (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
                      (static_cast<std::uint32_t>(c.b) << 8) | c.a;
      settings.width = content.width;
      settings.height = content.height;
      const UI::TextLayout layout = UI::TextGenerator::Layout(shown, settings);
      const UI::PixelCanvas pixels = UI::TextGenerator::Rasterize(layout, *font, 1.0f);
      if (pixels.width > 0 && pixels.height > 0) {
        entry.texture = std::make_shared<UI::Texture2D>(pixels.width, pixels.height);
        entry.texture->SetRgbaTopDown(pixels.width, pixels.height, pixels.rgba.data());
        // Offsets are relative to the content's corner, so one entry serves the text wherever it
        // is drawn.
        entry.left = layout.boxX - 1.0f;
        entry.top = layout.boxY - static_cast<float>(layout.fontSize) * 0.5f;
      }
    }
    it = _texts.emplace(key, std::move(entry)).first;
  }
  // Stamped on a hit and on a new entry alike; an unstamped new entry could be erased at the end
  // of this same repaint.
  it->second.lastRepaint = _repaint;
  const UI::Texture2D* texture = it->second.texture.get();
  if (texture == nullptr) return;
  const Rect r(content.x + it->second.left, content.y + it->second.top, static_cast<float>(texture->width()),
               static_cast<float>(texture->height()));
  // The colour is in the pixels already; the content colour's alpha still applies.
  AddQuad(call, r, texture, {0, 0, 1, 1}, Color(1, 1, 1, call.contentColor.a));
}

// Quads of one call share a depth and keep their order, so the sequence here is the stacking:
// background, image, selection, text, caret.
void SdlGuiBackend::Draw(const DrawCall& call) {
  const GUIStyle& style = call.style != nullptr ? *call.style : GUIStyle::none();
  if (call.kind == GUI::ControlKind::Texture) {
    if (call.image != nullptr) {
      Color tint = call.color;
      if (!call.alphaBlend) tint.a = 1.0f;
      AddQuad(call, call.rect, call.image, call.texCoords, tint);
    }
    return;
  }
  const GUI::GUIStyleState& state = style.StateFor(call.on, call.hover, call.active, call.focused);
  Color bg = call.backgroundColor;
  if (!call.enabled) bg.a *= 0.5f;
  if (state.background) {
    AddQuad(call, call.rect, state.background.get(), {0, 0, 1, 1}, bg);
  } else if (state.backgroundColor.a > 0) {
    const Color flat = state.backgroundColor;
    // Style colour and tint multiply: a flat alpha of 0.8 on a disabled control with a full tint
    // gives 0.4.
    AddQuad(call, call.rect, nullptr, {0, 0, 1, 1}, Color(flat.r * bg.r, flat.g * bg.g, flat.b * bg.b, flat.a * bg.a));
  }
  // A window's title sits in its top padding, the bar above its contents.
  const Rect content = call.kind == GUI::ControlKind::Window
                           ? Rect(call.rect.x, call.rect.y, call.rect.width, static_cast<float>(style.padding.top))
                           : style.padding.Remove(call.rect);
  if (call.image != nullptr) {
    // The image takes a square at the content's top left, sized by the shorter side: 120 by 20
    // gives 20 by 20.
    const float side = std::min(content.width, content.height);
    AddQuad(call, Rect(content.x, content.y, side, side), call.image, {0, 0, 1, 1}, call.contentColor);
  }
  // The content alpha is left out here because AddText puts it on the quad. Fading a text
  // therefore keeps its cache key, and the alpha is not applied twice.
  Color text = state.textColor;
  text = Color(text.r * call.contentColor.r, text.g * call.contentColor.g, text.b * call.contentColor.b,
               text.a * (call.enabled ? 1.0f : 0.5f));
  // A focused field's selection under its text, its caret over it.
  for (const Rect& r : call.selection) AddQuad(call, r, nullptr, {0, 0, 1, 1}, Color(0.25f, 0.5f, 1.0f, 0.45f));
  if (!call.text.empty()) AddText(call, style, content, call.text, text);
  if (call.caretVisible) AddQuad(call, call.caret, nullptr, {0, 0, 1, 1}, text);
}

float SdlGuiBackend::CaretX(std::string_view line, std::size_t offset, const GUIStyle& style) const {
  // Widths as drawn: of the shaped text.
  return UI::ShapedCaretX(line, offset, RightToLeft(line), [&](std::string_view text) {
    if (text.empty()) return 0.0f;
    const std::string shaped = _shaper ? _shaper(text) : std::string(text);
    // MeasureText includes the padding, which is no part of a caret offset: a result of 58 with 4
    // on each side leaves 50.
    return std::max(0.0f, MeasureText(shaped, style, 0).x - static_cast<float>(style.padding.horizontal()));
  });
}

// Measures the text as given, without shaping it, and returns a size that includes the padding.
// The fallback font size matches the one in AddText, so measured and drawn text agree.
Vector2 SdlGuiBackend::MeasureText(std::string_view text, const GUIStyle& style, float wrapWidth) const {
  std::shared_ptr<UI::Font> font = style.font ? style.font : UI::Font::Default();
  if (!font) return GuiBackend::MeasureText(text, style, wrapWidth);
  UI::TextSettings settings;
  settings.font = font;
  settings.fontSize = style.fontSize > 0 ? style.fontSize : 16;
  settings.fontStyle = style.fontStyle;
  settings.richText = style.richText;
  settings.width = wrapWidth;
  // A wrapWidth of zero or less asks for the natural width. The width must be settled first, since
  // the height depends on where lines break.
  const float width = wrapWidth > 0 ? wrapWidth : UI::TextGenerator::PreferredWidth(text, settings);
  settings.width = width;
  const float height = UI::TextGenerator::PreferredHeight(text, settings);
  return {width + static_cast<float>(style.padding.horizontal()), height + static_cast<float>(style.padding.vertical())};
}

// The span views the queue itself, so it holds only until the next BeginEvents or HandleSdl call.
std::span<const GUI::Event> SdlGuiBackend::Events() { return _events; }

void SdlGuiBackend::BeginEvents() { _events.clear(); }

void SdlGuiBackend::HandleSdl(const SDL_Event& e) {
  // Scales window coordinates to GUI ones: with a _pointScale of 2, (100, 50) becomes (200, 100).
  auto at = [this](int x, int y) {
    return Vector2(static_cast<float>(x) * _pointScale.x, static_cast<float>(y) * _pointScale.y);
  };
  // SDL's mouse and text events carry no modifiers, so the present state is asked for; key events
  // below use their own.
  const GUI::EventModifiers mods = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
  auto mouse = [&](EventType type, Vector2 p, int button) {
    GUI::Event ev = GUI::Event::Mouse(type, p, button);
    // The delta must be taken before _pointer moves on, or it would always be zero.
    ev.delta = p - _pointer;
    ev.modifiers = mods;
    _pointer = p;
    _events.push_back(ev);
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      mouse(_held ? EventType::MouseDrag : EventType::MouseMove, at(e.motion.x, e.motion.y), 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
      _held = true;
      // GUI buttons are 0 for left, 1 for right and 2 for middle, whereas SDL numbers middle
      // before right. Other buttons fall to 0.
      mouse(EventType::MouseDown, at(e.button.x, e.button.y),
            e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0);
      break;
    case SDL_MOUSEBUTTONUP:
      _held = false;
      mouse(EventType::MouseUp, at(e.button.x, e.button.y),
            e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0);
      // A right click is also a context click, after its release.
      if (e.button.button == SDL_BUTTON_RIGHT) mouse(EventType::ContextClick, at(e.button.x, e.button.y), 1);
      break;
    case SDL_MOUSEWHEEL: {
      // The GUI's wheel is y down positive: a turn away from the user scrolls up.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      _events.push_back(GUI::Event::Scroll(_pointer, Vector2(static_cast<float>(e.wheel.x) * flip,
                                                             -static_cast<float>(e.wheel.y) * flip)));
      break;
    }
    case SDL_KEYDOWN:
      // Carries the key but no character. Typing a letter thus queues two key-downs, this one and
      // one from SDL_TEXTINPUT with KeyCode::None and the character.
      _events.push_back(GUI::Event::Key(EventType::KeyDown, KeyOf(e.key.keysym.sym), 0, ModifiersOf(e.key.keysym.mod)));
      break;
    case SDL_KEYUP:
      _events.push_back(GUI::Event::Key(EventType::KeyUp, KeyOf(e.key.keysym.sym), 0, ModifiersOf(e.key.keysym.mod)));
      break;
    case SDL_TEXTINPUT: {
      // One key-down per typed code point.
      const std::string_view text(e.text.text);
      for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 length. For "é", the bytes C3 A9: C3 >> 5 is 6, so n is 2;
        // C3 & 1F is 3, and (3 << 6) | 29 hex gives 233, U+00E9.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        // The second bound stops at the end of the text if a sequence is cut short.
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
          c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        _events.push_back(GUI::Event::Key(EventType::KeyDown, KeyCode::None, c, mods));
      }
      break;
    }
    default:
      break;
  }
}

// Sorts indices rather than quads, in a scratch vector that keeps its memory between calls. The
// quads stay as they were, so this can be called again before the next repaint.
void SdlGuiBackend::AppendTo(UI::DrawList& list) const {
  std::vector<std::uint32_t>& order = _sorted;
  order.clear();
  for (std::uint32_t i = 0; i < _quads.size(); ++i) order.push_back(i);
  // Lower depth is drawn on top, so it goes last; calls of one depth keep their order.
  std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
    if (_quads[a].depth != _quads[b].depth) return _quads[a].depth > _quads[b].depth;
    // std::sort is not stable, so the index breaks ties: depths 0, 5, 0 give the order 1, 0, 2.
    return a < b;
  });
  // Two triangles sharing the diagonal from corner 0 to 2; this relies on AddQuad listing the
  // corners around the rectangle.
  static constexpr std::uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (std::uint32_t i : order) {
    const Quad& q = _quads[i];
    list.Add(q.texture, q.clipped ? &q.clip : nullptr, q.v, 4, kIndices, 6);
  }
}

}  // namespace Engine

#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

namespace {
// Whether two layouts rasterise to the same pixels: the same lines and runs at the
// same places relative to their box (Rasterize draws from the box's corner).
bool SamePixels(const TextLayout& a, const TextLayout& b) {
  if (a.fontSize != b.fontSize || a.lineHeight != b.lineHeight || a.boxWidth != b.boxWidth ||
      a.boxHeight != b.boxHeight || a.lines.size() != b.lines.size())
    return false;
  for (size_t i = 0; i < a.lines.size(); ++i) {
    const TextLine &x = a.lines[i], &y = b.lines[i];
    if (x.x - a.boxX != y.x - b.boxX || x.y - a.boxY != y.y - b.boxY || x.runs.size() != y.runs.size()) return false;
    for (size_t r = 0; r < x.runs.size(); ++r) {
      const TextRun &p = x.runs[r], &q = y.runs[r];
      if (p.text != q.text || p.rgba != q.rgba || p.style != q.style) return false;
    }
  }
  return true;
}

std::uint32_t Pack(const Color& c) {
  const Color32 b(c);
  return (static_cast<std::uint32_t>(b.r) << 24) | (static_cast<std::uint32_t>(b.g) << 16) |
         (static_cast<std::uint32_t>(b.b) << 8) | b.a;
}
}  // namespace

void Text::Changed() {
  _unbrokenValid = false;
  _preferredWidthValid = false;
  _preferredHeightFor = -1;
  SetAllDirty();
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  // Layout reads a text's preferred sizes alone: when the new text measures as the
  // old one did at the same width (a clock's digits ticking), nothing is laid out
  // again and only the glyphs are drawn anew. Sizes never asked for are not known,
  // and lay out as any change does.
  if (!_preferredWidthValid || _preferredHeightFor < 0 || rectTransform().rect().width != _preferredHeightFor) {
    Changed();
    return;
  }
  const float width = _preferredWidth, height = _preferredHeight;
  _unbrokenValid = false;
  _preferredWidthValid = false;
  _preferredHeightFor = -1;
  if (preferredWidth() == width && preferredHeight() == height) {
    SetVerticesDirty();
  } else {
    SetAllDirty();  // the sizes just measured are the new text's
  }
}

void Text::SetFontName(std::string name) {
  if (name == _fontName) return;
  _fontName = std::move(name);
  _fontResolved = false;
  Changed();
}

std::shared_ptr<Font> Text::font() const {
  if (!_fontResolved) {
    _font = _fontName.empty() ? Font::Default() : Font::Find(_fontName);
    if (!_font) _font = Font::Default();
    _fontResolved = true;
  }
  return _font;
}

#define WG_TEXT_SETTER(Name, Type, field) \
  void Text::Set##Name(Type v) {          \
    if (v == field) return;               \
    field = v;                            \
    Changed();                            \
  }
WG_TEXT_SETTER(FontSize, int, _fontSize)
WG_TEXT_SETTER(FontStyle, FontStyle, _fontStyle)
WG_TEXT_SETTER(LineSpacing, float, _lineSpacing)
WG_TEXT_SETTER(Alignment, TextAnchor, _alignment)
WG_TEXT_SETTER(SupportRichText, bool, _richText)
WG_TEXT_SETTER(ResizeTextForBestFit, bool, _bestFit)
WG_TEXT_SETTER(ResizeTextMinSize, int, _minSize)
WG_TEXT_SETTER(ResizeTextMaxSize, int, _maxSize)
WG_TEXT_SETTER(HorizontalOverflow, HorizontalWrapMode, _horizontalOverflow)
WG_TEXT_SETTER(VerticalOverflow, VerticalWrapMode, _verticalOverflow)
#undef WG_TEXT_SETTER

void Text::SetColor(const Color& c) {
  // The colour is drawn into the glyph texture (tags override it per run).
  if (c.r == _color.r && c.g == _color.g && c.b == _color.b && c.a == _color.a) return;
  Graphic::SetColor(c);
  _unbrokenValid = false;  // the runs carry the colour
  SetVerticesDirty();
}

TextSettings Text::Settings() const {
  TextSettings s;
  s.font = font();
  s.fontSize = _fontSize;
  s.fontStyle = _fontStyle;
  s.lineSpacing = _lineSpacing;
  s.alignment = _alignment;
  s.richText = _richText;
  s.horizontalOverflow = _horizontalOverflow;
  s.verticalOverflow = _verticalOverflow;
  s.bestFit = _bestFit;
  s.minSize = _minSize;
  s.maxSize = _maxSize;
  s.rgba = Pack(_color);
  const Rect r = rectTransform().rect();
  s.width = r.width;
  s.height = r.height;
  return s;
}

float Text::MeasureLineWidth(std::string_view text) const {
  auto f = font();
  if (!f) return 0;
  const std::string plain = _richText ? TextGenerator::StripTags(text) : std::string(text);
  return f->MeasureWidth(plain, _fontSize, _fontStyle);
}

TextLayout Text::GenerateLayout() const { return TextGenerator::Layout(_text, Settings()); }

const std::vector<TextLine>& Text::Unbroken() const {
  if (_unbrokenValid) return _unbroken;
  TextSettings s = Settings();
  s.bestFit = false;
  TextGenerator::Lines(_text, s, false, _unbroken);
  _unbrokenWidth = 0;
  for (const TextLine& line : _unbroken) _unbrokenWidth = std::max(_unbrokenWidth, line.width);
  ++_unbrokenVersion;
  _unbrokenValid = true;
  return _unbroken;
}

bool Text::FitsUnbroken(float width) const {
  // Line breaking breaks no line that fits (to 0.01), so a rectangle as wide as the
  // longest line breaks the text as one without limit does.
  Unbroken();
  return _horizontalOverflow == HorizontalWrapMode::Overflow || width >= _unbrokenWidth;
}

// The widest unbroken line (TextGenerator::PreferredWidth without a second layout).
float Text::preferredWidth() const {
  if (_preferredWidthValid) return _preferredWidth;
  Unbroken();
  _preferredWidth = _unbrokenWidth;
  _preferredWidthValid = true;
  return _preferredWidth;
}

float Text::preferredHeight() const {
  TextSettings s = Settings();
  if (_preferredHeightFor == s.width) return _preferredHeight;
  s.bestFit = false;
  if (s.font && FitsUnbroken(s.width)) {
    // As TextGenerator::PreferredHeight counts them, from the lines already broken.
    const std::vector<TextLine>& lines = Unbroken();
    const bool empty = lines.empty() || (lines.size() == 1 && lines[0].runs.empty());
    _preferredHeight =
        empty ? 0.0f : static_cast<float>(lines.size()) * TextGenerator::LineHeight(std::max(1, _fontSize), _lineSpacing);
  } else {
    _preferredHeight = TextGenerator::PreferredHeight(_text, s);
  }
  _preferredHeightFor = s.width;
  return _preferredHeight;
}

void Text::OnPopulateMesh(Mesh& mesh) {
  _usedSize = _fontSize;
  auto f = font();
  if (!f || _text.empty()) return;
  const TextSettings settings = Settings();
  if (!_bestFit && FitsUnbroken(settings.width)) {
    // The rectangle holds the unbroken lines: only their places change.
    if (_layoutFrom != _unbrokenVersion || _layout.lines.size() != _unbroken.size()) {
      _layout.lines = _unbroken;
      _layoutFrom = _unbrokenVersion;
    }
    _layout.fontSize = std::max(1, _fontSize);
    TextGenerator::Place(_layout, settings);
  } else {
    _layout = TextGenerator::Layout(_text, settings);
    _layoutFrom = 0;
  }
  const TextLayout& layout = _layout;
  _usedSize = layout.fontSize;
  const Canvas* c = canvas();
  const float scale = c != nullptr ? c->scaleFactor() : 1.0f;
  const bool kept = _texture && _drawnFont == f && _drawnScale == scale && SamePixels(layout, _drawnLayout);
  if (!kept) {
    // One canvas for every text's glyphs, copied into its texture at once: drawing a
    // text again allocates nothing. A canvas grown past what screens show is let go.
    thread_local PixelCanvas pixels;
    TextGenerator::Rasterize(layout, *f, scale, pixels);
    const bool drawn = pixels.width >= 1 && pixels.height >= 1;
    _drawnFont = nullptr;
    if (drawn) {
      if (!_texture) {
        _texture = std::make_shared<Texture2D>(pixels.width, pixels.height);
        _texture->name = "text";
      }
      _texture->SetRgbaTopDown(pixels.width, pixels.height, pixels.rgba.data());
      _drawnFont = f;
      _drawnScale = scale;
    }
    constexpr size_t kKeptCanvasBytes = size_t{4} << 20;
    if (pixels.rgba.capacity() > kKeptCanvasBytes) pixels.rgba = {};
    if (!drawn) return;
  }
  const Rect r = rectTransform().rect();
  const float pad = static_cast<float>(layout.fontSize) * 0.5f;
  const float left = r.xMin() + layout.boxX - 1.0f / scale;
  const float top = r.yMax() - (layout.boxY - pad);
  const float width = static_cast<float>(_texture->width()) / scale;
  const float height = static_cast<float>(_texture->height()) / scale;
  if (!kept) _drawnLayout = layout;
  mesh.AddQuad({left, top - height}, {left + width, top}, {0, 0}, {1, 1});
}

}  // namespace Engine::UI

// Text: a text graphic. The font is found by name through fontconfig (the default
// font when the name is empty or unknown to fontconfig), drawn as given, left to
// right (Persian arrives shaped, in visual order). Settings: size, style, line
// spacing, alignment (TextAnchor 0-8), rich text (<color=#RRGGBB>, <b>), best fit
// between min and max size, horizontal and vertical overflow. The glyphs are drawn
// into a texture of its own whenever text, colour, settings or size change; its
// preferred width is the one-line width measured with the font's real metrics. A new
// text that measures as the old one did (same preferred width and height) is drawn
// again without asking its layout to rebuild.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Texture.h"

namespace Engine::UI {

class Text : public Graphic, public GraphicLayoutElement {
 public:
  const std::string& text() const { return _text; }
  virtual void SetText(std::string text);
  const std::string& fontName() const { return _fontName; }
  void SetFontName(std::string name);
  // The resolved font (nullptr only when the machine has no font at all).
  std::shared_ptr<Font> font() const;
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle style);
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor anchor);
  bool supportRichText() const { return _richText; }
  void SetSupportRichText(bool v);
  bool resizeTextForBestFit() const { return _bestFit; }
  void SetResizeTextForBestFit(bool v);
  int resizeTextMinSize() const { return _minSize; }
  void SetResizeTextMinSize(int v);
  int resizeTextMaxSize() const { return _maxSize; }
  void SetResizeTextMaxSize(int v);
  HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode m);
  void SetColor(const Color& c) override;

  // Width of one line of `text` at this component's font, size and style (tags removed).
  float MeasureLineWidth(std::string_view text) const;
  // The layout of the current text in the current rectangle.
  TextLayout GenerateLayout() const;
  // The size best fit chose at the last rebuild (fontSize without best fit).
  int cachedTextSize() const { return _usedSize; }

  const Texture* mainTexture() const override { return _texture.get(); }
  bool colorBaked() const override { return true; }

  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  TextSettings Settings() const;
  void Changed();
  // The lines broken at "\n" only, at fontSize: what every rectangle at least as wide
  // as the longest of them holds too. Found once per change of the text or settings.
  const std::vector<TextLine>& Unbroken() const;
  // Whether a rectangle this wide holds the unbroken lines as they are.
  bool FitsUnbroken(float width) const;

  std::string _text;
  std::string _fontName;
  mutable std::shared_ptr<Font> _font;
  mutable bool _fontResolved = false;
  int _fontSize = 14;
  FontStyle _fontStyle = FontStyle::Normal;
  float _lineSpacing = 1.0f;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _richText = true;
  bool _bestFit = false;
  int _minSize = 10;
  int _maxSize = 40;
  HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
  std::shared_ptr<Texture2D> _texture;
  mutable std::vector<TextLine> _unbroken;
  mutable float _unbrokenWidth = 0;
  mutable bool _unbrokenValid = false;
  mutable std::uint64_t _unbrokenVersion = 0;
  // The layout placed last; its lines are the unbroken ones of _layoutFrom (0: none),
  // placed again in place while the rectangle keeps them whole.
  TextLayout _layout;
  std::uint64_t _layoutFrom = 0;
  // What the texture holds: a layout that only moves in the rectangle (a resize, a
  // re-alignment) draws the same pixels, which are kept instead of drawn again.
  TextLayout _drawnLayout;
  std::shared_ptr<Font> _drawnFont;  // held: no other font can take its address
  float _drawnScale = 0;
  int _usedSize = 14;
  // Measured sizes, kept until the text or a setting changes (layout asks often).
  mutable bool _preferredWidthValid = false;
  mutable float _preferredWidth = 0;
  mutable float _preferredHeightFor = -1;  // the rectangle width it was measured at
  mutable float _preferredHeight = 0;
};

}  // namespace Engine::UI

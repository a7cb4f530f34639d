// What the text facade needs of the UI toolkit's text layout, kept abstract so
// that shaping depends on no toolkit: the width of one line of text set in a
// font (the UI toolkit's font metrics implement it; tests use a fake), and the
// few properties of a UI text component that wrapping reads. Widths are in the
// toolkit's layout units. Objects are owned by the caller and only borrowed
// for the duration of a call.
#pragma once

#include <string_view>

namespace Tarvo::Framework::Text {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class IFont {
 public:
  virtual ~IFont() = default;
  // Width of `utf8` laid out on one line (no wrapping) at that size and style.
  virtual float LineWidth(std::string_view utf8, int fontSize, FontStyle style) const = 0;
};

class ITextComponent {
 public:
  virtual ~ITextComponent() = default;
  virtual float RectWidth() const = 0;
  virtual const IFont* Font() const = 0;  // nullptr: no font set
  virtual int FontSize() const = 0;
  virtual Tarvo::Framework::Text::FontStyle FontStyle() const = 0;
};

}  // namespace Tarvo::Framework::Text

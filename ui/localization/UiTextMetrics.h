// The UI toolkit's text seen by the Persian text facade: UiFontMetrics measures
// lines with an engine font (real font metrics), UiTextMetrics gives a text
// component's rectangle width, font, size and style. Both borrow what they wrap
// for the life of the call that uses them. ConvertPersian and WordWrapPersian
// are the facade's component forms over an engine text (nullptr: not wrapped).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/TextLayout.h"

namespace Engine::UI {
class Font;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class UiFontMetrics final : public Text::IFont {
 public:
  explicit UiFontMetrics(std::shared_ptr<Engine::UI::Font> font) : _Font(std::move(font)) {}
  float LineWidth(std::string_view utf8, int fontSize, Text::FontStyle style) const override;

 private:
  std::shared_ptr<Engine::UI::Font> _Font;
};

class UiTextMetrics final : public Text::ITextComponent {
 public:
  explicit UiTextMetrics(const Engine::UI::Text& text);
  float RectWidth() const override;
  const Text::IFont* Font() const override { return _HasFont ? &_Font : nullptr; }
  int FontSize() const override;
  Text::FontStyle FontStyle() const override;

 private:
  const Engine::UI::Text& _Text;
  UiFontMetrics _Font;
  bool _HasFont;
};

// Persian::Convert(text, uiText): shaped, wrapped to the text's width minus 2.
std::string ConvertPersian(std::string_view text, const Engine::UI::Text* uiText);
// Persian::WordWrap(text, uiText): shaped text broken to min(width - 2, width * 0.9).
std::string WordWrapPersian(std::string_view text, const Engine::UI::Text* uiText);

}  // namespace Tarvo::Framework::UI

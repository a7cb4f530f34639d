/*
 * Adapts engine fonts and text components to the interfaces through which the Persian text code
 * measures. Each conversion builds its UiTextMetrics on the stack and passes the address on, so
 * the pointer is valid during that one call only.
 */
#include "ui/localization/UiTextMetrics.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "text/Persian.h"

namespace Tarvo::Framework::UI {

float UiFontMetrics::LineWidth(std::string_view utf8, int fontSize, Text::FontStyle style) const {
  // Needs a font: UiTextMetrics::Font returns nullptr instead of this object when there is none.
  // The cast relies on both FontStyle enums using the same numbers.
  return _Font->MeasureWidth(utf8, fontSize, static_cast<Engine::UI::FontStyle>(style));
}

UiTextMetrics::UiTextMetrics(const Engine::UI::Text& text)
    : _Text(text), _Font(text.font()), _HasFont(text.font() != nullptr) {}

float UiTextMetrics::RectWidth() const {
  return _Text.rectTransform().rect().width;
}

int UiTextMetrics::FontSize() const { return _Text.fontSize(); }

Text::FontStyle UiTextMetrics::FontStyle() const { return static_cast<Text::FontStyle>(_Text.fontStyle()); }

std::string ConvertPersian(std::string_view text, const Engine::UI::Text* uiText) {
  if (uiText == nullptr) return Text::Persian::Convert(text, -1);
  const UiTextMetrics metrics(*uiText);
  return Text::Persian::Convert(text, &metrics);
}

std::string WordWrapPersian(std::string_view text, const Engine::UI::Text* uiText) {
  // Without a component there is no width to break to, so the text comes back unchanged, not even
  // shaped.
  if (uiText == nullptr) return std::string(text);
  const UiTextMetrics metrics(*uiText);
  return Text::Persian::WordWrap(text, &metrics);
}

}  // namespace Tarvo::Framework::UI

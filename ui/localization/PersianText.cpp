/*
 * Keeps the shown text in step with the source by comparing the source with _SourceText, the copy
 * taken at the last conversion. UpdateText picks the conversion through the virtual Convert and
 * then calls UpdateColor. A change of colour alone is not noticed by Update.
 */
#include "ui/localization/PersianText.h"

#include "engine/math/Color.h"
#include "text/Persian.h"
#include "ui/localization/UiTextMetrics.h"

namespace Tarvo::Framework::UI {

void PersianText::UpdateText() {
  Engine::UI::Text* source = Source.Get();
  Engine::UI::Text* converted = Converted.Get();
  if (source == nullptr || converted == nullptr) return;
  _SourceText = source->text();
  if (_SourceText.empty()) {
    converted->SetText({});
  } else if (Text::Persian::IsPersian(_SourceText)) {
    converted->SetText(Convert(_SourceText));
  } else {
    converted->SetText(_SourceText);
  }
  UpdateColor();
}

std::string PersianText::Convert(const std::string& source) const { return ConvertPersian(source, WordWrap.Get()); }

std::string PersianVexaText::Convert(const std::string& source) const { return Text::Persian::Convert(source, -1); }

void PersianText::UpdateColor() {
  Engine::UI::Text* source = Source.Get();
  Engine::UI::Text* converted = Converted.Get();
  if (source == nullptr || converted == nullptr) return;
  Engine::Color c = source->color();
  // Only red, green and blue follow the source. Its alpha is 0 after the first call, so copying it
  // would hide the shown text.
  c.a = 1;
  converted->SetColor(c);
  c.a = 0;
  source->SetColor(c);
}

void PersianText::Update() {
  const Engine::UI::Text* source = Source.Get();
  if (source == nullptr || Converted.Get() == nullptr) return;
  if (source->text() != _SourceText) UpdateText();
}

}  // namespace Tarvo::Framework::UI

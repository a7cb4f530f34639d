/*
 * Rewrites the text only when the slider's value differs from the last one seen, so a new Format
 * or Multiplier waits for the slider to move.
 */
#include "ui/animation/SliderText.h"

#include <cmath>
#include <cstdint>

#include "core/localization/StringFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tarvo::Framework::UI {

void SliderText::Awake() { _Text = GetComponent<Engine::UI::Text>(); }

std::string SliderText::GetText() const {
  const float x = _Value * Multiplier;
  // Truncation is toward zero: 0.257 times 100 shows 25, and -0.7 shows 0.
  if (CastInteger) return StringFormat(Format, {static_cast<std::int32_t>(std::trunc(x))});
  return StringFormat(Format, {x});
}

void SliderText::Update() {
  if (Slider == nullptr || Slider->value() == _Value) return;
  _Value = Slider->value();
  if (_Text) _Text->SetText(GetText());
}

}  // namespace Tarvo::Framework::UI

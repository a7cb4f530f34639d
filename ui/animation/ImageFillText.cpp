/*
 * Watches the fill of Image, turns it into a formatted number and limits how often the text is
 * written and the sound played.
 */
#include "ui/animation/ImageFillText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/audio/SoundManager.h"
#include "core/localization/StringFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvo::Framework::UI {

void ImageFillText::Awake() {
  if (Format.empty()) Format = "{0}";
  _Text = GetComponent<Engine::UI::Text>();
}

std::string ImageFillText::GetText() const {
  // With Min 0, Max 100 and Offset 1, a fill of 0.375 gives 38.5, shown as 38 when CastInteger is
  // set. The clamp also turns the initial lowest() of _Value into 0.
  const float v = Offset + Min + (Max - Min) * std::clamp(_Value, 0.0f, 1.0f);
  if (CastInteger) return StringFormat(Format, {static_cast<std::int32_t>(std::floor(v))});
  return StringFormat(Format, {v});
}

void ImageFillText::Update() {
  if (Image == nullptr) return;
  if (Image->fillAmount() != _Value) {
    _Value = Image->fillAmount();
    _UpdateText = true;
  }
  // A change inside the interval stays pending in _UpdateText; the later write uses the newest
  // fill.
  if (!_UpdateText || !_TW.IsOver()) return;
  _UpdateText = false;
  if (_Text) _Text->SetText(GetText());
  _TW.Begin(Interval);
  if (Sound) Audio::SoundManager::PlaySound(Sound);
}

}  // namespace Tarvo::Framework::UI

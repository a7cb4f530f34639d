#include "ui/DynamicTextFontSize.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Text.h"
#include "ui/ScreenSizing.h"

namespace Tarvo::Framework::UI {

void DynamicTextFontSize::Awake() {
  _Text = gameObject().GetComponent<Engine::UI::Text>();
  if (_Text.Get() == nullptr) Engine::Log::Error("DynamicTextFontSize on '" + gameObject().Name() + "' needs a Text");
}

void DynamicTextFontSize::Update() {
  if (FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor, _PreScreenWidthFactor,
                     _PreScreenHeightFactor)) {
    Refactor();
  }
}

void DynamicTextFontSize::UpdateAll() {
  for (auto* c : Engine::FindObjectsOfType<DynamicTextFontSize>(Engine::FindMode::ActiveObjects)) c->Refactor();
}

int DynamicTextFontSize::FontSize() const {
  float s = WeightedScreenMeasure(ScreenHeightFactor, ScreenWidthFactor);
  if (!Overrides.empty()) {
    const Localization::Language selected = Localization::SelectedLanguage();
    for (const LanguageOverride& o : Overrides) {
      if (o.Language != selected) continue;
      s *= o.ScaleFactor;
      break;
    }
  }
  s *= ScreenFactor;
  if (s < MinFontSize) {
    s = MinFontSize;
  } else if (s > MaxFontSize) {
    s = MaxFontSize;
  }
  return static_cast<int>(std::floor(s));
}

void DynamicTextFontSize::Refactor() {
  if (_Text.Get() == nullptr) _Text = gameObject().GetComponent<Engine::UI::Text>();
  if (Engine::UI::Text* text = _Text.Get()) text->SetFontSize(FontSize());
}

}  // namespace Tarvo::Framework::UI

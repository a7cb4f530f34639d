/*
 * Turns the screen factors, the selected language and two limits into a whole font size and pushes
 * it to a cached Text. The step, the enable hook and UpdateAll end in Refactor, which calls
 * FontSize afresh, so no computed size is kept here.
 */
#include "ui/layout/DynamicTextFontSize.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "ui/layout/ScreenSizing.h"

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

// A measure of 400 with an override of 0.5 and ScreenFactor 0.25 gives 400 * 0.5 * 0.25 = 50.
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
  // NaN factors take the smallest size, and a MaxFontSize below it (or NaN) never
  // lowers a size under MinFontSize.
  if (!(s >= MinFontSize)) {
    s = MinFontSize;
  } else if (s > MaxFontSize) {
    // With MaxFontSize 2, a measured 30 becomes 4, not 2.
    s = std::max(MaxFontSize, static_cast<float>(MinFontSize));
  }
  return Engine::Mathf::FloorToInt(s);
}

void DynamicTextFontSize::Refactor() {
  // Looks again while the reference is empty, so a Text added after Awake is found on the next
  // call.
  if (_Text.Get() == nullptr) _Text = gameObject().GetComponent<Engine::UI::Text>();
  if (Engine::UI::Text* text = _Text.Get()) text->SetFontSize(FontSize());
}

}  // namespace Tarvo::Framework::UI

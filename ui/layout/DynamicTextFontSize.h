// DynamicTextFontSize: the font size of the text on its object from the screen:
//   floor(clamp(M(ScreenHeightFactor, ScreenWidthFactor) * language * ScreenFactor, 4, MaxFontSize))
// with M the weighted screen measure (ScreenSizing.h) and `language` the
// ScaleFactor of the first override for the selected language (1 without one).
// Never below 4, even when MaxFontSize is lower. Recomputed when enabled, when a
// factor changes (per step) and by UpdateAll (every instance on an active object,
// disabled ones included). Without a text it logs at creation and does nothing.
#pragma once

#include <vector>

#include "core/localization/Localization.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Tarvo::Framework::UI {

class DynamicTextFontSize : public Engine::Component {
 public:
  struct LanguageOverride {
    Localization::Language Language = Localization::Language::English;
    float ScaleFactor = 1;
  };
  static constexpr int MinFontSize = 4;

  float ScreenFactor = 0.2f;
  float ScreenWidthFactor = 1;
  float ScreenHeightFactor = 1;
  float MaxFontSize = 160;
  std::vector<LanguageOverride> Overrides;

  static void UpdateAll();
  // The size for the current screen and selected language.
  int FontSize() const;

 protected:
  void Awake() override;
  void OnEnable() override { Refactor(); }
  void Update() override;

 private:
  void Refactor();
  Engine::Ref<Engine::UI::Text> _Text;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0, _PreScreenFactor = 0;
};

}  // namespace Tarvo::Framework::UI

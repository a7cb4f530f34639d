// SubtitleRenderer: draws one subtitle for a time; SubRendererOnGUI draws it at
// the bottom of the screen with the immediate-mode GUI, inside ScreenBorder, its
// font size following the screen's size. A new title replaces the one shown; an
// empty text shows nothing.
#pragma once

#include <memory>
#include <string>

#include "base/components/StaticBehaviour.h"
#include "base/helpers/GameScreen.h"
#include "base/values/TimeWatch.h"
#include "core/audio/Subtitle.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"

namespace Engine::UI {
class Font;
}

namespace Tarvo::Framework::Audio {

class SubtitleRenderer : public DynamicBehaviour {
 public:
  Engine::Color FontColor = Engine::Color(1, 1, 1, 1);
  Subtitle::Style FontStyle = Subtitle::Style::Normal;
  Subtitle::TextAlignment Alignment = Subtitle::TextAlignment::Center;

  virtual void ShowTitle(const std::string& text, float duration, const Engine::Color& color, Subtitle::Style style,
                         Subtitle::TextAlignment alignment) = 0;
  void ShowTitle(const std::string& text, float duration) { ShowTitle(text, duration, FontColor, FontStyle, Alignment); }
};

// Margins in pixels.
struct ScreenBorderOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class SubRendererOnGUI : public SubtitleRenderer {
 public:
  SubRendererOnGUI();

  int GUIDepth = 15;
  std::shared_ptr<Engine::UI::Font> Font;
  float FontSizeFactor = 0.24f;
  ScreenBorderOffset ScreenBorder;

  using SubtitleRenderer::ShowTitle;
  void ShowTitle(const std::string& text, float duration, const Engine::Color& color, Subtitle::Style style,
                 Subtitle::TextAlignment alignment) override;

  const std::string& Text() const { return _Text; }
  int FontSize() const { return _FontSize; }
  const Engine::GUI::GUIStyle& Style() const { return _Style; }

 protected:
  void Awake() override;
  void OnGUI() override;

 private:
  TimeWatch _ShowTW;
  std::string _Text;
  Engine::GUI::GUIStyle _Style;
  ScreenSizeChange _ScreenSizeChange;
  int _FontSize = 0;
};

}  // namespace Tarvo::Framework::Audio

/*
 * Shows one subtitle at a time with the immediate-mode GUI. ShowTitle stores the text, fills in
 * the style and starts a timer; OnGUI draws from that state on each call until the timer runs out.
 */
#include "core/audio/SubtitleRenderer.h"

#include <cmath>

#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework::Audio {

SubRendererOnGUI::SubRendererOnGUI() {
  Alignment = Subtitle::TextAlignment::Center;
  FontColor = Engine::Color(1, 1, 1, 1);
}

void SubRendererOnGUI::Awake() {
  SubtitleRenderer::Awake();
  _ScreenSizeChange = ScreenSizeChange();  // 0 x 0: the first title works the font size out
  _Style = Engine::GUI::GUIStyle("subtitle");
}

void SubRendererOnGUI::ShowTitle(const std::string& text, float duration, const Engine::Color& color,
                                 Subtitle::Style style, Subtitle::TextAlignment alignment) {
  // Returning before any state changes leaves a title already on screen running for its full time.
  if (text.empty()) return;
  _Text = text;
  _Style.normal.textColor = color;
  // The number is passed straight through, so both enums must give the styles the same values.
  _Style.fontStyle = static_cast<Engine::UI::FontStyle>(static_cast<int>(style));
  _Style.font = Font;
  using Engine::UI::TextAnchor;
  _Style.alignment = alignment == Subtitle::TextAlignment::Left     ? TextAnchor::LowerLeft
                     : alignment == Subtitle::TextAlignment::Center ? TextAnchor::LowerCenter
                                                                    : TextAnchor::LowerRight;
  // The size is worked out only after a change of screen size, so a new FontSizeFactor waits for
  // the next one. For 1366 x 768 the sum is 2134, and 0.24 * 213.4 = 51.2 gives 51.
  if (_ScreenSizeChange.IsChanged()) {
    const float sum = static_cast<float>(GameScreen::Width() + GameScreen::Height());
    _FontSize = Engine::Mathf::FloorToInt(FontSizeFactor * (sum * 0.1f));
  }
  _Style.fontSize = _FontSize;
  _ShowTW.Begin(duration);
}

void SubRendererOnGUI::OnGUI() {
  if (!_ShowTW.IsEnabledButNotOver()) return;
  namespace G = Engine::GUI;
  G::GUI::SetDepth(GUIDepth);
  const float w = static_cast<float>(GameScreen::Width() - ScreenBorder.left - ScreenBorder.right);
  const float h = static_cast<float>(GameScreen::Height() - ScreenBorder.top - ScreenBorder.bottom);
  G::GUI::Label(Engine::Rect(static_cast<float>(ScreenBorder.left), static_cast<float>(ScreenBorder.top), w, h),
                G::GUIContent(_Text), _Style);
}

}  // namespace Tarvo::Framework::Audio

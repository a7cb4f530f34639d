#include "gui/DynamicScaling.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Tarvo::Framework::GUI {

void DynamicFontSize::Change(const Engine::GUI::GUIStyle* style, float newFontSizeFactor) {
  for (StyleTag& t : _Styles)
    if (t.Style == style) {
      t.Factor = newFontSizeFactor;
      return;
    }
}

void DynamicFontSize::Remove(const Engine::GUI::GUIStyle* style) {
  for (auto it = _Styles.begin(); it != _Styles.end(); ++it)
    if (it->Style == style) {
      _Styles.erase(it);
      return;
    }
}

void DynamicFontSize::Update() {
  if (!_Screen.IsChanged() && !_Changed) return;
  ForceUpdate();
  OnChanged();
  _Changed = false;
}

void DynamicFontSize::ForceUpdate() {
  _Factor = (_ScreenHeightFactor * static_cast<float>(GameScreen::Height()) + _ScreenWidthFactor * static_cast<float>(GameScreen::Width())) * 0.1f;
  for (const StyleTag& t : _Styles)
    if (t.Style != nullptr) t.Style->fontSize = Engine::Mathf::FloorToInt(_Factor * t.Factor);
}

}  // namespace Tarvo::Framework::GUI

namespace Tarvo::Framework {

namespace {
int Floor(float v) { return Engine::Mathf::FloorToInt(v); }

// Each side scaled; a side whose sign flips against the configured one becomes 0.
Engine::GUI::RectOffset Scaled(const Engine::GUI::RectOffset& o, float factor) {
  auto side = [factor](int configured) {
    const int v = Floor(static_cast<float>(configured) * factor);
    return (configured > 0 && v < 0) || (configured < 0 && v > 0) ? 0 : v;
  };
  Engine::GUI::RectOffset r;
  r.left = side(o.left);
  r.right = side(o.right);
  r.top = side(o.top);
  r.bottom = side(o.bottom);
  return r;
}
}  // namespace

void DynamicSkin::Update() {
  DynamicBehaviour::Update();
  if (!Skin || !_Screen.IsChanged()) return;
  const float a = static_cast<float>(GameScreen::Width() + GameScreen::Height()) * 0.1f;
  Engine::GUI::GUISkin& s = *Skin;
  s.box.fontSize = Floor(a * BoxFontSize);
  s.button.fontSize = Floor(a * ButtonFontSize);
  s.toggle.fontSize = Floor(a * ToggleFontSize);
  s.label.fontSize = Floor(a * LabelFontSize);
  s.textField.fontSize = Floor(a * TextFieldFontSize);
  s.textArea.fontSize = Floor(a * TextAreaFontSize);
  s.horizontalSlider.overflow = Scaled(HorizontalSliderOverflow, a * 0.01f);
  s.verticalSlider.overflow = Scaled(VerticalSliderOverflow, a * 0.01f);
  // A size that is not finite would reach the layout as one: it counts as none (0).
  const auto size = [a](float f) {
    const float v = a * f;
    return std::isfinite(v) ? v : 0.0f;
  };
  s.horizontalSliderThumb.fixedWidth = size(HorizontalSliderThumbSize.x);
  s.horizontalSliderThumb.fixedHeight = size(HorizontalSliderThumbSize.y);
  s.verticalSliderThumb.fixedWidth = size(VerticalSliderThumbSize.x);
  s.verticalSliderThumb.fixedHeight = size(VerticalSliderThumbSize.y);
  s.verticalScrollbar.fixedWidth = size(ScrollbarSize.x);
  s.horizontalScrollbar.fixedHeight = size(ScrollbarSize.y);
}

}  // namespace Tarvo::Framework

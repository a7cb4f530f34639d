#include "gui/DynamicScaling.h"

#include <cmath>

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
    if (t.Style != nullptr) t.Style->fontSize = static_cast<int>(std::floor(_Factor * t.Factor));
}

}  // namespace Tarvo::Framework::GUI

namespace Tarvo::Framework {

namespace {
int Floor(float v) { return static_cast<int>(std::floor(v)); }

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
  s.horizontalSliderThumb.fixedWidth = a * HorizontalSliderThumbSize.x;
  s.horizontalSliderThumb.fixedHeight = a * HorizontalSliderThumbSize.y;
  s.verticalSliderThumb.fixedWidth = a * VerticalSliderThumbSize.x;
  s.verticalSliderThumb.fixedHeight = a * VerticalSliderThumbSize.y;
  s.verticalScrollbar.fixedWidth = a * ScrollbarSize.x;
  s.horizontalScrollbar.fixedHeight = a * ScrollbarSize.y;
}

}  // namespace Tarvo::Framework

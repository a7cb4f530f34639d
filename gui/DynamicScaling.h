// Font and skin sizes that follow the screen. DynamicFontSize (a plain object)
// keeps registered GUI styles' font sizes at floor(Factor x their factor), Factor
// being (height x ScreenHeightFactor + width x ScreenWidthFactor) x 0.1; its owner
// calls Update from its GUI code, which recomputes on a screen change or after a
// factor changed. The styles are linked, not owned: they must outlive it.
// DynamicSkin (a scene component) rescales a skin's fonts, slider overflows, thumbs
// and scroll bars whenever the screen size changes, from a = (width + height) x 0.1.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/helpers/GameScreen.h"
#include "engine/core/Event.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Vector2.h"

namespace Tarvo::Framework::GUI {

class DynamicFontSize {
 public:
  struct StyleTag {
    Engine::GUI::GUIStyle* Style = nullptr;  // not a Ref: the caller's style, kept alive until it calls Remove
    float Factor = 0;
  };
  Engine::Event<DynamicFontSize*, const Engine::EventArgs&> Changed;

  float ScreenFactor() const { return _ScreenFactor; }
  void SetScreenFactor(float v) { _ScreenFactor = v; _Changed = true; }
  float ScreenWidthFactor() const { return _ScreenWidthFactor; }
  void SetScreenWidthFactor(float v) { _ScreenWidthFactor = v; _Changed = true; }
  float ScreenHeightFactor() const { return _ScreenHeightFactor; }
  void SetScreenHeightFactor(float v) { _ScreenHeightFactor = v; _Changed = true; }
  float Factor() const { return _Factor; }

  void Add(Engine::GUI::GUIStyle* style, float fontSizeFactor) { _Styles.push_back({style, fontSizeFactor}); }
  // The first entry of that style; none, nothing.
  void Change(const Engine::GUI::GUIStyle* style, float newFontSizeFactor);
  void Remove(const Engine::GUI::GUIStyle* style);
  void Clear() { _Styles.clear(); }
  void Update();
  void ForceUpdate();

 protected:
  virtual void OnChanged() { Changed.Raise(this, Engine::EventArgs::Empty); }

 private:
  std::vector<StyleTag> _Styles;
  ScreenSizeChange _Screen;
  bool _Changed = true;
  float _ScreenFactor = 0.2f, _ScreenWidthFactor = 1, _ScreenHeightFactor = 1;
  float _Factor = 0;
};

}  // namespace Tarvo::Framework::GUI

namespace Tarvo::Framework {

class DynamicSkin : public DynamicBehaviour {
 public:
  std::shared_ptr<Engine::GUI::GUISkin> Skin;
  float BoxFontSize = 0.1f, ButtonFontSize = 0.1f, ToggleFontSize = 0.1f, LabelFontSize = 0.1f, TextFieldFontSize = 0.1f,
        TextAreaFontSize = 0.1f;
  Engine::Vector2 HorizontalSliderThumbSize{0.2f, 0.2f}, VerticalSliderThumbSize{0.2f, 0.2f}, ScrollbarSize{0.2f, 0.2f};
  Engine::GUI::RectOffset HorizontalSliderOverflow, VerticalSliderOverflow;

 protected:
  void Update() override;

 private:
  ScreenSizeChange _Screen;
};

}  // namespace Tarvo::Framework

// Components that size parts of the screen UI from the screen's size in pixels
// (W x H), so one layout reads the same on small and large phones. Measures:
//   M(hf, wf) = (hf * H + wf * W) * 0.1        weighted measure
//   F(f)      = (W + H) * 0.1 * f              MathHelper::GetScreenFactor
//   component                  sets                                   recomputed
//   (DynamicTextFontSize, in its own file, sizes fonts by M and the language)
//   DynamicLayoutGroupPadding  padding round-half-even(F * factor)     enable, factor change, UpdateAll
//   DynamicLayoutGroupSpace    spacing by group kind                  enable, factor change, UpdateAll
//   DynamicPreferredSize       preferred + min width / height         enable, factor change, UpdateAll
//   DynamicHandleSize          a slider handle's size delta           screen or factor change
//   DynamicItemHeight          Target's size-delta height             screen or factor change
//   FixedScreenHeight          its size-delta height = Factor * H     Factor change
//   WidescreenAspectRatio      scale (or offsets) for screens neither  enable
//                              16:9 nor 16:10, from the first values
//   AdOffset                   anchors shifted by Offset while the    enable, IsEnable change
//                              class-wide IsEnable is set
// A missing required component is a scene's configuration error: the creation
// hook logs it and the component does nothing while it stays missing. UpdateAll
// reaches every instance on an active object, disabled ones included.
#pragma once

#include <vector>

#include "base/helpers/GameScreen.h"
#include "base/helpers/RectOffsetF.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine::UI {
class LayoutElement;
class LayoutGroup;
class RectTransform;
class Slider;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

// The screen measures above, on the current screen.
float WeightedScreenMeasure(float heightFactor, float widthFactor);
// The per-step test of the components: when a factor differs from the remembered
// one, all three are remembered and the answer is true.
bool FactorsChanged(float f, float wf, float hf, float& pf, float& pwf, float& phf);

class DynamicLayoutGroupPadding : public Engine::Component {
 public:
  float ScreenFactor = 0.2f;
  float ScreenWidthFactor = 1;
  float ScreenHeightFactor = 1;
  RectOffsetF Filter{1, 1, 1, 1};

  static void UpdateAll();

 protected:
  void Awake() override;
  void OnEnable() override { Refactor(); }
  void Update() override;

 private:
  void Refactor();
  Engine::Ref<Engine::UI::LayoutGroup> _Group;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0, _PreScreenFactor = 0;
};

class DynamicLayoutGroupSpace : public Engine::Component {
 public:
  float ScreenFactor = 0.2f;
  float ScreenWidthFactor = 1;
  float ScreenHeightFactor = 1;

  static void UpdateAll();

 protected:
  void Awake() override;
  void OnEnable() override { Refactor(); }
  void Update() override;

 private:
  void Refactor();
  Engine::Ref<Engine::UI::LayoutGroup> _Group;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0, _PreScreenFactor = 0;
};

class DynamicPreferredSize : public Engine::Component {
 public:
  float ScreenWidthFactor = 0;
  float ScreenHeightFactor = 0;

  static void UpdateAll();

 protected:
  void Awake() override;
  void OnEnable() override { Refactor(); }
  void Update() override;

 private:
  void Refactor();
  Engine::Ref<Engine::UI::LayoutElement> _LayoutElement;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0;
};

class DynamicHandleSize : public Engine::Component {
 public:
  float ScreenFactor = 0.2f;
  float ScreenWidthFactor = 1;
  float ScreenHeightFactor = 1;

 protected:
  void Awake() override;
  void Update() override;

 private:
  ScreenSizeChange _ScreenSizeChange;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0, _PreScreenFactor = 0;
  Engine::Ref<Engine::UI::Slider> _Slider;
};

class DynamicItemHeight : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::RectTransform> Target;
  float ScreenFactor = 0.2f;
  float ScreenWidthFactor = 1;
  float ScreenHeightFactor = 1;

 protected:
  void Awake() override;
  void Update() override;

 private:
  ScreenSizeChange _ScreenSizeChange;
  float _PreScreenWidthFactor = 0, _PreScreenHeightFactor = 0, _PreScreenFactor = 0;
};

class FixedScreenHeight : public Engine::Component {
 public:
  float Factor = 0.05f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _PreFactor = 0;
  Engine::Ref<Engine::UI::RectTransform> _RT;
};

class WidescreenAspectRatio : public Engine::Component {
 public:
  static constexpr float _WIDE1 = 16.0f / 9.0f;
  static constexpr float _WIDE2 = 1.6f;
  float Aspect = 16.0f / 9.0f;
  bool UseScale = true;

 protected:
  void OnEnable() override;

 private:
  Engine::Ref<Engine::UI::RectTransform> _Transform;
  Engine::Vector3 _InitialScale;
  Engine::Vector2 _InitialOffsetMin, _InitialOffsetMax;
  bool _Initialized = false;
};

class AdOffset : public Engine::Component {
 public:
  Engine::Vector2 Offset{0, 0.08f};
  bool AnchorMin = true;
  bool AnchorMax = false;

  static bool IsEnable() { return _IsEnable; }
  static void SetIsEnable(bool value);
  void Apply();
  static void ResetForTests() { _IsEnable = false; }

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }

 private:
  static inline bool _IsEnable = false;
  Engine::Ref<Engine::UI::RectTransform> _Rect;
  Engine::Vector2 _SavedAnchorMin, _SavedAnchorMax;
};

}  // namespace Tarvo::Framework::UI

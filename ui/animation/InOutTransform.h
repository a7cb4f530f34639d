// InOutTransform: slides an element between its "in" layout (_InData, fader
// alpha 0) and its "out" layout (_OutData, alpha 1), blending every component
// linearly by the alpha of the Fading on the same object, which supplies the
// timing. With Rtl set and a right-to-left language both layouts are mirrored
// (RtlTransform::CalcOtherSide) before use. Pivot, offsets and anchors are set in
// that order; the layouts' scale is never applied. While the fader fades the
// layout is applied each step, once more after it stops (so the element ends
// exactly at the end layout), and on enable. Without a fader nothing happens;
// without a rectangle the blend does nothing. The game-paused flag is the
// fader's business. _InData / _OutData are the editor's values.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "base/ui/RectTransformData.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::UI {

class InOutTransform : public DynamicBehaviour {
 public:
  RectTransformData _InData;
  RectTransformData _OutData;
  bool _EditorSavedDefault = false;
  bool Rtl = false;

  // The fader on the same object, looked up when not yet found.
  Tarvo::Framework::Fading* Fading();
  void In();
  void Out();
  void InNow();
  void OutNow();
  void UpdateTransform();
  void UpdateTransform(float value);
  void UpdateTransform(const RectTransformData& inT, const RectTransformData& outT, float value);
  static void UpdateAll();

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;

 private:
  Engine::Ref<Tarvo::Framework::Fading> _Fading;
  Engine::Ref<Engine::UI::RectTransform> _Transform;
  bool _AdditionalUpdate = false;
};

}  // namespace Tarvo::Framework::UI

/*
 * Resizes a slider's handle when the screen or a factor has changed, and otherwise leaves it
 * alone.
 */
#include "ui/layout/DynamicHandleSize.h"

#include <string>

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "ui/layout/ScreenSizing.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;

namespace {

void Missing(const Engine::Component& c, const char* component, const char* needs) {
  Engine::Log::Error(std::string(component) + " on '" + c.gameObject().Name() + "' needs " + needs);
}

}  // namespace

void DynamicHandleSize::Awake() {
  _Slider = gameObject().GetComponent<Engine::UI::Slider>();
  if (_Slider.Get() == nullptr) Missing(*this, "DynamicHandleSize", "a Slider");
}

void DynamicHandleSize::Update() {
  // Both checks run on every step and keep their own results, so a screen change does not skip the
  // factor comparison.
  const bool screen = _ScreenSizeChange.IsChanged();
  const bool factors = FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor,
                                      _PreScreenWidthFactor, _PreScreenHeightFactor);
  if (!screen && !factors) return;
  // Looked up again here, so a Slider added after Awake can still be found.
  if (_Slider.Get() == nullptr) _Slider = gameObject().GetComponent<Engine::UI::Slider>();
  Engine::UI::Slider* slider = _Slider.Get();
  if (slider == nullptr || slider->handleRect() == nullptr) return;
  const float f = MathHelper::GetScreenFactor(ScreenFactor);
  // One measure scales both sides: f 200 with factors 1 and 0.5 gives 200 by 100.
  slider->handleRect()->SetSizeDelta(Vector2(f * ScreenWidthFactor, f * ScreenHeightFactor));
}

}  // namespace Tarvo::Framework::UI

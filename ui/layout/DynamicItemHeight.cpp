/*
 * Sets the target's height from a weighted screen measure when the screen or a factor has changed.
 */
#include "ui/layout/DynamicItemHeight.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/ScreenSizing.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;

namespace {

void Missing(const Engine::Component& c, const char* component, const char* needs) {
  Engine::Log::Error(std::string(component) + " on '" + c.gameObject().Name() + "' needs " + needs);
}

}  // namespace

void DynamicItemHeight::Awake() {
  if (Target.Get() == nullptr) Missing(*this, "DynamicItemHeight", "a RectTransform as Target");
}

void DynamicItemHeight::Update() {
  Engine::UI::RectTransform* target = Target.Get();
  // Leaving before the two checks means they do not run while Target is empty.
  if (target == nullptr) return;
  const bool screen = _ScreenSizeChange.IsChanged();
  const bool factors = FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor,
                                      _PreScreenWidthFactor, _PreScreenHeightFactor);
  if (!screen && !factors) return;
  // Starts from the present size delta so that x keeps its value.
  Vector2 delta = target->sizeDelta();
  // The height factor goes first here, unlike in FactorsChanged. A measure of 1000 with
  // ScreenFactor 0.1 gives 100.
  delta.y = WeightedScreenMeasure(ScreenHeightFactor, ScreenWidthFactor) * ScreenFactor;
  target->SetSizeDelta(delta);
}

}  // namespace Tarvo::Framework::UI

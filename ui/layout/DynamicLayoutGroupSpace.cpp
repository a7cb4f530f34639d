/*
 * Derives a layout group's spacing from the screen and writes it to whichever kind of group shares
 * the object. OnEnable, a changed factor in Update, and UpdateAll lead to Refactor, which does the
 * work.
 */
#include "ui/layout/DynamicLayoutGroupSpace.h"

#include <string>

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/layout/ScreenSizing.h"
#include "ui/layout/SequentialLayoutGroup.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;

namespace {

void Missing(const Engine::Component& c, const char* component, const char* needs) {
  Engine::Log::Error(std::string(component) + " on '" + c.gameObject().Name() + "' needs " + needs);
}

}  // namespace

void DynamicLayoutGroupSpace::Awake() {
  _Group = gameObject().GetComponent<Engine::UI::LayoutGroup>();
  if (_Group.Get() == nullptr) Missing(*this, "DynamicLayoutGroupSpace", "a layout group");
}

void DynamicLayoutGroupSpace::Update() {
  if (FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor, _PreScreenWidthFactor,
                     _PreScreenHeightFactor)) {
    Refactor();
  }
}

void DynamicLayoutGroupSpace::UpdateAll() {
  // Calls Refactor directly, whether or not a factor has changed.
  for (auto* c : Engine::FindObjectsOfType<DynamicLayoutGroupSpace>(Engine::FindMode::ActiveObjects)) c->Refactor();
}

// By kind, in this order: a row or column group, the engine's grid, the sequential group.
void DynamicLayoutGroupSpace::Refactor() {
  // Looks again when the reference is empty, so a group added after Awake is still found.
  if (_Group.Get() == nullptr) _Group = gameObject().GetComponent<Engine::UI::LayoutGroup>();
  Engine::UI::LayoutGroup* group = _Group.Get();
  if (group == nullptr) return;
  if (auto* line = dynamic_cast<Engine::UI::HorizontalOrVerticalLayoutGroup*>(group)) {
    // The height factor comes first in this call. On a 1080 by 1920 screen with height factor 0
    // and width factor 1, the spacing is 0.2 * 1080 * 0.1 = 21.6.
    line->SetSpacing(ScreenFactor * WeightedScreenMeasure(ScreenHeightFactor, ScreenWidthFactor));
  } else if (auto* grid = dynamic_cast<Engine::UI::GridLayoutGroup*>(group)) {
    const float f = MathHelper::GetScreenFactor(ScreenFactor);
    // A grid is spaced per axis: the factors scale x and y separately instead of weighting one
    // sum.
    grid->SetSpacing(Vector2(f * ScreenWidthFactor, f * ScreenHeightFactor));
  } else if (auto* sequential = dynamic_cast<SequentialLayoutGroup*>(group)) {
    sequential->Spacing = ScreenFactor * WeightedScreenMeasure(ScreenHeightFactor, ScreenWidthFactor);
  }
}

}  // namespace Tarvo::Framework::UI

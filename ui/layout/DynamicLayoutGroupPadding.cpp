/*
 * Sets a layout group's padding in whole units from the screen measure. Update reacts to changed
 * factors, while UpdateAll recomputes on demand; both end in Refactor.
 */
#include "ui/layout/DynamicLayoutGroupPadding.h"

#include <cmath>
#include <string>

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/layout/ScreenSizing.h"

namespace Tarvo::Framework::UI {

namespace {

void Missing(const Engine::Component& c, const char* component, const char* needs) {
  Engine::Log::Error(std::string(component) + " on '" + c.gameObject().Name() + "' needs " + needs);
}

// Under the default rounding mode nearbyint takes halves to the even neighbour: 2.5 becomes 2 and
// 3.5 becomes 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

void DynamicLayoutGroupPadding::Awake() {
  _Group = gameObject().GetComponent<Engine::UI::LayoutGroup>();
  if (_Group.Get() == nullptr) Missing(*this, "DynamicLayoutGroupPadding", "a layout group");
}

void DynamicLayoutGroupPadding::Update() {
  if (FactorsChanged(ScreenFactor, ScreenWidthFactor, ScreenHeightFactor, _PreScreenFactor, _PreScreenWidthFactor,
                     _PreScreenHeightFactor)) {
    Refactor();
  }
}

void DynamicLayoutGroupPadding::UpdateAll() {
  // Goes straight to Refactor, because a new screen size leaves the factors equal and Update would
  // not act on it.
  for (auto* c : Engine::FindObjectsOfType<DynamicLayoutGroupPadding>(Engine::FindMode::ActiveObjects)) c->Refactor();
}

void DynamicLayoutGroupPadding::Refactor() {
  if (_Group.Get() == nullptr) _Group = gameObject().GetComponent<Engine::UI::LayoutGroup>();
  Engine::UI::LayoutGroup* group = _Group.Get();
  if (group == nullptr) return;
  const float f = MathHelper::GetScreenFactor(ScreenFactor);
  // Left and right follow the width factor, top and bottom the height factor. With f 10,
  // ScreenWidthFactor 0.25 and Filter.Left 1, the left padding is 2.5, rounded to 2.
  const float fw = f * ScreenWidthFactor, fh = f * ScreenHeightFactor;
  group->SetPadding({RoundHalfEven(fw * Filter.Left), RoundHalfEven(fw * Filter.Right), RoundHalfEven(fh * Filter.Top),
                     RoundHalfEven(fh * Filter.Bottom)});
}

}  // namespace Tarvo::Framework::UI

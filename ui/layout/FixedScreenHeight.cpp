/*
 * Looks up the element's rectangle on waking, then on updates that find a new Factor rewrites its
 * size-delta height from the screen's pixel height.
 */
#include "ui/layout/FixedScreenHeight.h"

#include "base/helpers/GameScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;

namespace {

float ScreenH() { return static_cast<float>(GameScreen::Height()); }

}  // namespace

void FixedScreenHeight::Awake() { _RT = Engine::UI::RectTransform::Of(gameObject()); }

void FixedScreenHeight::Update() {
  if (Factor == _PreFactor) return;
  _PreFactor = Factor;
  Engine::UI::RectTransform* rt = _RT.Get();
  if (rt == nullptr) return;
  // The width is read back and kept; 0.05 on a 1920 pixel screen gives 96.
  Vector2 delta = rt->sizeDelta();
  delta.y = Factor * ScreenH();
  rt->SetSizeDelta(delta);
}

}  // namespace Tarvo::Framework::UI

/*
 * Combines the current screen size into a weighted measure, and detects changed factors by means
 * of values the caller stores.
 */
#include "ui/layout/ScreenSizing.h"

#include "base/helpers/GameScreen.h"

namespace Tarvo::Framework::UI {

namespace {

float ScreenW() { return static_cast<float>(GameScreen::Width()); }
float ScreenH() { return static_cast<float>(GameScreen::Height()); }

}  // namespace

bool FactorsChanged(float f, float wf, float hf, float& pf, float& pwf, float& phf) {
  if (f == pf && wf == pwf && hf == phf) return false;
  pf = f;
  pwf = wf;
  phf = hf;
  return true;
}

float WeightedScreenMeasure(float heightFactor, float widthFactor) {
  // On 1080 x 1920, factors 0.5 (height) and 0 (width) give 96.
  return (heightFactor * ScreenH() + widthFactor * ScreenW()) * 0.1f;
}

}  // namespace Tarvo::Framework::UI

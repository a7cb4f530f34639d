/*
 * Derives the fill from the share of time passed on _TW, once when a run starts and then on each
 * update until the time is over.
 */
#include "ui/animation/ImageFillTimer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Tarvo::Framework::UI {

void ImageFillTimer::Awake() { _Image = GetComponent<Engine::UI::Image>(); }

void ImageFillTimer::Fill(float time, bool fill) {
  _TW.Begin(time);
  _Fill = fill;
  // Applied at once, so the image shows the start of the run before the next update.
  UpdateFill();
}

void ImageFillTimer::UpdateFill() {
  if (_Image == nullptr) return;
  const float p = std::clamp(_TW.Percent(), 0.0f, 1.0f);
  _Image->SetFillAmount(_Fill ? p : 1.0f - p);
}

void ImageFillTimer::Update() {
  if (!_TW.IsEnabled()) return;
  UpdateFill();
  // Ended after the fill is written, so the last write is the full end value and later updates
  // leave the image alone.
  if (_TW.IsOver()) _TW.End();
}

}  // namespace Tarvo::Framework::UI

/*
 * Polls the fill each step and passes it to Gradient, keeping the last value in _Fill to skip
 * unchanged steps.
 */
#include "ui/animation/ImageFillGradiant.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Tarvo::Framework::UI {

void ImageFillGradiant::Awake() { _Image = GetComponent<Engine::UI::Image>(); }

void ImageFillGradiant::Update() {
  // _Fill starts at -1, so a first fill of 0 still counts as a change.
  if (_Image == nullptr || _Image->fillAmount() == _Fill) return;
  _Fill = _Image->fillAmount();
  _Image->SetColor(Gradient.Evaluate(_Fill));
}

}  // namespace Tarvo::Framework::UI

/*
 * Keeps the gliding value in _Value and copies its current state to the image after each update,
 * while the colour calls go straight to the image.
 */
#include "ui/animation/ImageFillLinearValue.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Tarvo::Framework::UI {

void ImageFillLinearValue::Awake() {
  _Image = GetComponent<Engine::UI::Image>();
  if (_Image) _Image->SetFillAmount(_Value.Current());
}

Engine::Color ImageFillLinearValue::Color() {
  // Looked up here as well, so the colour can be used before Awake has run.
  if (_Image == nullptr) _Image = GetComponent<Engine::UI::Image>();
  return _Image ? _Image->color() : Engine::Color(1, 1, 1, 1);
}

void ImageFillLinearValue::SetColor(const Engine::Color& color) {
  if (_Image == nullptr) _Image = GetComponent<Engine::UI::Image>();
  if (_Image) _Image->SetColor(color);
}

void ImageFillLinearValue::Reset(float value) {
  _Value.Reset(value);
  // Before Awake there is no image yet; the value then waits in _Value and Awake writes it.
  if (_Image) _Image->SetFillAmount(value);
}

void ImageFillLinearValue::Update() {
  const float v = _Value.Update(Speed);
  if (_Image) _Image->SetFillAmount(v);
}

}  // namespace Tarvo::Framework::UI

/*
 * Steps the stored value by Speed each frame and writes it to the slider; Awake and Reset write at
 * once, so neither waits for an Update.
 */
#include "ui/animation/SliderLinearValue.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

namespace Tarvo::Framework::UI {

void SliderLinearValue::Awake() {
  _Slider = GetComponent<Engine::UI::Slider>();
  if (_Slider) _Slider->SetValue(_Value.Current());
}

void SliderLinearValue::Reset(float value) {
  _Value.Reset(value);
  if (_Slider) _Slider->SetValue(value);
}

void SliderLinearValue::Update() {
  const float v = _Value.Update(Speed);
  if (_Slider) _Slider->SetValue(v);
}

}  // namespace Tarvo::Framework::UI

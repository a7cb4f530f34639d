// ImageFillLinearValue: the fill of the image on its own object gliding to a
// target value at Speed per second. It does nothing without the image, or once
// that is destroyed; it does not read the game-paused flag.
#pragma once

#include "base/values/Smoothing.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine::UI {
class Image;
}

namespace Tarvo::Framework::UI {

class ImageFillLinearValue : public Engine::Component {
 public:
  float Speed = 1.0f;
  Engine::Color Color();
  void SetColor(const Engine::Color& color);
  float Value() const { return _Value.Target(); }
  void SetValue(float value) { _Value.SetTarget(value); }
  float Delta() const { return _Value.Target() - _Value.Current(); }
  void Reset(float value);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::UI::Image> _Image;
  LinearSmoothing _Value;
};

}  // namespace Tarvo::Framework::UI

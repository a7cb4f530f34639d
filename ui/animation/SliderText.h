// SliderText: a number text on its own object following a slider's value (times
// Multiplier). It does nothing without the slider or the text, or once they are
// destroyed.
#pragma once

#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Slider;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class SliderText : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Slider> Slider;
  float Multiplier = 1.0f;
  std::string Format = "{0:F2}";
  bool CastInteger = false;

  virtual std::string GetText() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _Value = std::numeric_limits<float>::lowest();
  Engine::Ref<Engine::UI::Text> _Text;
};

}  // namespace Tarvo::Framework::UI

// ImageFillGradiant: colours the image on its own object by its fill, through
// Gradient. It does nothing without the image, or once that is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"

namespace Engine::UI {
class Image;
}

namespace Tarvo::Framework::UI {

class ImageFillGradiant : public Engine::Component {
 public:
  Engine::Gradient Gradient;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _Fill = -1.0f;
  Engine::Ref<Engine::UI::Image> _Image;
};

}  // namespace Tarvo::Framework::UI

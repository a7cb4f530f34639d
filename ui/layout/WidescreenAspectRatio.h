// Our layouts are drawn for a 16:9 screen and also read well at 16:10. On any
// other screen (4:3 tablets, tall phones) this keeps its element from looking
// stretched: it scales the element vertically by how far the screen's shape is
// from Aspect, or, with UseScale off, moves the element's top and bottom edges
// in by the same amount. It always starts from what the element looked like when
// first enabled, so switching it off and on again does not apply it twice.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Framework::UI {

class WidescreenAspectRatio : public Engine::Component {
 public:
  static constexpr float _WIDE1 = 16.0f / 9.0f;
  static constexpr float _WIDE2 = 1.6f;
  float Aspect = 16.0f / 9.0f;
  bool UseScale = true;

 protected:
  void OnEnable() override;

 private:
  Engine::Ref<Engine::UI::RectTransform> _Transform;
  Engine::Vector3 _InitialScale;
  Engine::Vector2 _InitialOffsetMin, _InitialOffsetMax;
  bool _Initialized = false;
};

}  // namespace Tarvo::Framework::UI

// WidescreenAspectRatio: keeps a layout drawn for 16:9 from stretching on other
// screens. Where the screen is neither 16:9 nor 16:10 it scales its element
// vertically, or with UseScale off pulls its top and bottom offsets in, by the
// screen's ratio over Aspect. It works from the values the element had when the
// component was first enabled, so enabling it again does not compound.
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

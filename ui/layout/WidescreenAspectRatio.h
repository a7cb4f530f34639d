// WidescreenAspectRatio: for a panel laid out at Aspect (16:9). When enabled on a
// screen that is not near 16:9 or 16:10, it scales the panel's height by the
// screen's ratio over Aspect (a 4:3 screen gets 0.75): through its y scale, or
// with UseScale off by moving its bottom and top offsets by the matching amount.
// It works from the values the panel had at its first correction, so enabling
// it again does not compound. Without a RectTransform on its object it does
// nothing.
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

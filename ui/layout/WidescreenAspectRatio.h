// WidescreenAspectRatio: on screens neither 16:9 nor 16:10, scales its element (or
// moves its offsets) from the first values it saw; applied when enabled.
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

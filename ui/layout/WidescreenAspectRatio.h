// Put this on a panel whose art was drawn for a wide 16:9 screen. A 16:10
// laptop shows such art fine too, so those two shapes are left as they are. On
// a squarer screen such as a 4:3 tablet the panel gets squashed vertically by
// (screen ratio / Aspect); with UseScale off its top and bottom edges are
// pulled in by the matching height instead. The panel's own scale and edges
// are captured on the first correction, and every later enable corrects from
// that capture, never from its own result.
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

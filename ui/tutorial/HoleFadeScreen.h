// HoleFadeScreen: opens or closes a hole in a ScreenMask around a point in step
// with a Fading on the same object: as the fader's alpha falls from 1 to 0 the hole
// grows from the point until it uncovers the whole screen (FadeIn), and the reverse
// (FadeOut, which ends with the screen fully covered). It stands still while the
// game is paused. World positions go through the main camera (ignored without one).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::UI {

class ScreenMask;

class HoleFadeScreen : public Engine::Component {
 public:
  float AspectRatio = 1.0f;

  Framework::Fading* Fading() const { return _Fading.Get(); }
  ScreenMask* Mask() const { return _Mask.Get(); }
  const Engine::Rect& FillRect() const { return _FillRect; }

  void FadeIn(const Engine::Vector2& screenPosition);
  void FadeOut(const Engine::Vector2& screenPosition);
  void FadeInWorldPosition(const Engine::Vector3& worldPosition);
  void FadeOutWorldPosition(const Engine::Vector3& worldPosition);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ComputeFillRect();

  Engine::Ref<Framework::Fading> _Fading;
  Engine::Ref<ScreenMask> _Mask;
  Engine::Rect _FillRect;
  Engine::Vector2 _HoleScreenPosition;
  bool _Out = false;
};

}  // namespace Tarvo::Framework::UI

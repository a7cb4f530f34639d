// FadeBlockScreen: a block screen that fades a dark layer in to Alpha on Block
// and out on Unblock, switching off when the fade-out is over. It takes its fade
// from a Fading on its own object; without one it switches at once (off in the
// step after Unblock). A Block during the fade-out fades in again from the
// current opacity.
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "ui/pages/BlockScreen.h"

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::UI {

class FadeBlockScreen : public BlockScreen {
 public:
  float Alpha = 0.8f;

  void Block() override;
  void Unblock() override;

 protected:
  void Awake() override { FindFading(); }
  void Update() override;

 private:
  void FindFading();
  Engine::Ref<Tarvo::Framework::Fading> _Fading;
  bool _FadingLooked = false;
  TimeWatch _OutTW;
};

}  // namespace Tarvo::Framework::UI

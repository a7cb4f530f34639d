// SingleClick: a guard against double clicks. A click on the button on its own
// object makes it not interactable for Interval seconds; the component runs only
// while that interval does (it switches itself off in its first frame and wakes
// on a click).
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
}

namespace Tarvo::Framework::UI {

class SingleClick : public Engine::Component {
 public:
  float Interval = 1;

  void Click();

 protected:
  void Start() override;
  void Update() override;

 private:
  TimeWatch _TW;
  Engine::Ref<Engine::UI::Button> _Button;
};

}  // namespace Tarvo::Framework::UI

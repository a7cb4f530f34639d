/*
 * Blocks a button for a while after a click, using a timer that Update polls. When the timer is
 * over, Update makes the button interactable again and ends the timer; a later frame that finds no
 * timer running switches the component off.
 */
#include "ui/widgets/SingleClick.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Tarvo::Framework::UI {

void SingleClick::Start() {
  Engine::UI::Button* button = GetComponent<Engine::UI::Button>();
  if (button == nullptr) return;
  _Button = Engine::Ref<Engine::UI::Button>(button);
  button->onClick().Add([self = Engine::Ref<SingleClick>(this)] {
    if (auto* s = self.Get()) s->Click();
  });
}

void SingleClick::Click() {
  if (Engine::UI::Button* b = _Button.Get()) b->SetInteractable(false);
  // The timer starts before the component wakes, so Update does not find it idle and switch off
  // again.
  _TW.Begin(Interval);
  SetEnabled(true);
}

void SingleClick::Update() {
  if (!_TW.IsEnabled()) {
    SetEnabled(false);
    return;
  }
  if (_TW.IsOver()) {
    if (Engine::UI::Button* b = _Button.Get()) b->SetInteractable(true);
    _TW.End();
  }
}

}  // namespace Tarvo::Framework::UI

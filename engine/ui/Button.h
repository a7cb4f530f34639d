// Button: a selectable that calls its click listeners (onClick) when clicked or
// submitted while interactable. Listeners run in the order they were added.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<>& onClick() { return _onClick; }
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override { Press(); }

 private:
  void Press();
  Event<> _onClick;
};

}  // namespace Engine::UI

#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  _onClick.Raise();
}

}  // namespace Engine::UI

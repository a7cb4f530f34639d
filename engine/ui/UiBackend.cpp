/*
 * Wraps each frame step: layout settles before the draw list is built, and both precede the inner
 * backend's turn.
 */
#include "engine/ui/UiBackend.h"

#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

void UiBackend::Draw() {
  CanvasUpdate::Update();
  CanvasUpdate::BuildDrawList(_list);
  _inner.Draw();
}

void UiBackend::EndFrame() {
  EventSystem::EndFrame();
  _inner.EndFrame();
}

}  // namespace Engine::UI

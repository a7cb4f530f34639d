// GuiPasses: the frame's GUI passes. While it lives it is the engine's GUI pass
// driver: each frame a layout pass, one pass per input event the current
// GuiBackend reports (in order), then a layout pass and the repaint pass. With
// no backend there are no input events and the repaint draws nothing. Every event
// carries the pointer's position: the layout, repaint and key events that have none
// of their own get the last one a pointer event gave, so hover and a held button
// are judged where the pointer is (not at the screen's corner).
#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"

namespace Engine::GUI {

class GuiPasses final : public GuiPassDriver {
 public:
  GuiPasses();
  ~GuiPasses() override;
  GuiPasses(const GuiPasses&) = delete;
  GuiPasses& operator=(const GuiPasses&) = delete;

  void RunPasses(void (*runPass)()) override;

 private:
  Vector2 _pointer;
};

}  // namespace Engine::GUI

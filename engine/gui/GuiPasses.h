// GuiPasses: the frame's GUI passes. While it lives it is the engine's GUI pass
// driver: each frame a layout pass, one pass per input event the current
// GuiBackend reports (in order), then a layout pass and the repaint pass. With
// no backend there are no input events and the repaint draws nothing.
#pragma once

#include "engine/core/Engine.h"

namespace Engine::GUI {

class GuiPasses final : public GuiPassDriver {
 public:
  GuiPasses();
  ~GuiPasses() override;
  GuiPasses(const GuiPasses&) = delete;
  GuiPasses& operator=(const GuiPasses&) = delete;

  void RunPasses(void (*runPass)()) override;
};

}  // namespace Engine::GUI

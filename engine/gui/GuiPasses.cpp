/*
 * Runs a frame's passes for the engine, wrapping each in BeginPass and EndPass, and remembers the
 * pointer between events and frames.
 */
#include "engine/gui/GuiPasses.h"

#include "engine/gui/GUI.h"

namespace Engine::GUI {

GuiPasses::GuiPasses() { SetGuiPassDriver(this); }
GuiPasses::~GuiPasses() { SetGuiPassDriver(nullptr); }

void GuiPasses::RunPasses(void (*runPass)()) {
  auto pass = [runPass](const Event& e) {
    GUI::BeginPass(e);
    runPass();
    GUI::EndPass();
  };
  Event layout;
  layout.type = layout.rawType = EventType::Layout;
  layout.mousePosition = _pointer;
  pass(layout);
  if (GuiBackend* backend = GuiBackend::Current()) {
    // Takes a copy, as events without a position get the remembered one written in.
    for (Event e : backend->Events()) {
      if (e.isMouse() || e.isScrollWheel()) {
        _pointer = e.mousePosition;
      } else {
        e.mousePosition = _pointer;
      }
      pass(e);
    }
  }
  // Refreshes the position, which the events may have moved since the first layout.
  layout.mousePosition = _pointer;
  pass(layout);
  Event repaint;
  repaint.type = repaint.rawType = EventType::Repaint;
  repaint.mousePosition = _pointer;
  pass(repaint);
}

}  // namespace Engine::GUI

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
  pass(layout);
  if (GuiBackend* backend = GuiBackend::Current()) {
    for (const Event& e : backend->Events()) pass(e);
  }
  pass(layout);
  Event repaint;
  repaint.type = repaint.rawType = EventType::Repaint;
  pass(repaint);
}

}  // namespace Engine::GUI

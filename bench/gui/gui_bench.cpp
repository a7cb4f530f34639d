// Immediate-mode GUI frame costs: a settings window with every control (box,
// label, buttons, toggle, text field and area, password field, slider, selection
// grid, toolbar, scroll view, draggable window), drawn through all the frame's
// passes (layout, layout, repaint) into the window's GUI backend, its quads
// appended to a draw list as the window does.
// Goal: an idle frame (no input, nothing changed) allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "engine/backend/sdl/SdlGuiBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"

namespace {

using namespace Engine;
using namespace Engine::GUI;

class SettingsWindow : public Component {
 public:
  std::string name = "Ali";
  std::string notes = "a few notes";
  std::string secret = "secret";
  float volume = 0.5f;
  bool music = true;
  int grid = 0, tab = 0;
  Vector2 scroll;
  Rect window{40, 40, 320, 420};

 private:
  void OnGUI() override {
    window = Engine::GUI::GUI::Window(1, window, [this](int) {
      Engine::GUI::GUI::Box({10, 30, 300, 20}, "Settings");
      Engine::GUI::GUI::Label({10, 50, 300, 20}, "Player");
      Engine::GUI::GUI::Button({10, 70, 140, 24}, "Save");
      Engine::GUI::GUI::RepeatButton({160, 70, 140, 24}, "More");
      music = Engine::GUI::GUI::Toggle({10, 100, 140, 24}, music, "Music");
      Engine::GUI::GUI::SetNextControlName("name");
      Engine::GUI::GUI::TextField({10, 130, 300, 24}, name, 16);
      Engine::GUI::GUI::TextArea({10, 160, 300, 48}, notes);
      Engine::GUI::GUI::PasswordField({10, 214, 300, 24}, secret, U'*');
      volume = Engine::GUI::GUI::HorizontalSlider({10, 244, 300, 20}, volume, 0, 1);
      static const GUIContent cells[] = {"Easy", "Normal", "Hard", "Expert"};
      grid = Engine::GUI::GUI::SelectionGrid({10, 270, 300, 48}, grid, cells, 2);
      tab = Engine::GUI::GUI::Toolbar({10, 324, 300, 24}, tab, std::span(cells, 3));
      scroll = Engine::GUI::GUI::BeginScrollView({10, 354, 300, 56}, scroll, {0, 0, 280, 200});
      Engine::GUI::GUI::Label({0, 0, 280, 20}, "Inside the view");
      Engine::GUI::GUI::EndScrollView();
      Engine::GUI::GUI::DragWindow({0, 0, 320, 24});
    }, "Options");
  }
};

void BM_GuiIdleFrame(benchmark::State& state) {
  Engine::ResetCoreForTests();
  UI::Screen::SetSize(540, 960);
  SdlGuiBackend backend;
  GuiPasses passes;
  SceneObject::Create("Window")->AddComponent<SettingsWindow>();
  UI::DrawList list;
  auto frame = [&] {
    Engine::Frame();
    list.Clear();
    backend.AppendTo(list);
  };
  for (int i = 0; i < 5; ++i) frame();  // texts rasterised, buffers grown
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) frame();
  const double allocations = static_cast<double>(Bench::Allocations() - before);
  state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
  state.counters["quads"] = static_cast<double>(backend.quadCount());
}
BENCHMARK(BM_GuiIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The retained GUI's frame passes against Dear ImGui: a menu view of 200 leaf
// controls (labels, buttons, toggles, sliders, text fields) in nested grid and
// stack panels, drawn through all of a frame's GUI passes into a backend that
// discards the calls, side by side with Dear ImGui drawing the same 200 widgets.
// Goals: an unchanged frame and a frame with the mouse moving each at most the
// peer's time, with no allocation; a splitter drag that relays out a 10 x 10
// grid of 100 children at most 30 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/guimenu/ImGuiWidgets.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiBackend.h"
#include "gui/GridSplitter.h"
#include "gui/Menu.h"
#include "gui/SimplePanels.h"
#include "gui/Slider.h"
#include "gui/TextControls.h"
#include "gui/ToggleButton.h"

namespace {

using namespace Tarvo::Framework::GUI;
namespace G = Engine::GUI;
using U = GridUnitType;

class Discard final : public G::GuiBackend {
 public:
  Discard() { SetCurrent(this); }
  ~Discard() override { SetCurrent(nullptr); }
  void Draw(const G::DrawCall&) override { ++calls; }
  std::span<const G::Event> Events() override { return {}; }
  Engine::Vector2 ScreenSize() const override { return {800, 600}; }
  std::int64_t calls = 0;
};

G::Event Pass(G::EventType type) {
  G::Event e;
  e.type = e.rawType = type;
  return e;
}

// The n-th of the 200 leaves: 60 labels, 50 buttons, 30 toggles, 30 sliders, 30 fields.
std::shared_ptr<BaseControl> Leaf(int n) {
  std::shared_ptr<Control> c;
  if (n < 60) {
    auto l = std::make_shared<Label>();
    l->SetText("label");
    c = l;
  } else if (n < 110) {
    auto b = std::make_shared<Button>();
    b->SetText("button");
    c = b;
  } else if (n < 140) {
    auto t = std::make_shared<ToggleButton>();
    t->Content.text = "toggle";
    c = t;
  } else if (n < 170) {
    c = std::make_shared<Slider>();
  } else {
    auto f = std::make_shared<TextField>();
    f->SetText("field " + std::to_string(n));
    c = f;
  }
  c->SetPosition({0, 0, 140, 20});
  c->SetMargin(Thickness(2));
  return c;
}

// A menu whose view is a 2 x 2 grid: two inner 5 x 10 grids and two stacks of
// five horizontal stacks, 50 leaves in each quarter.
struct MenuView {
  Frame view{"view"};
  Menu menu{{&view}};
  int leaves = 0;

  MenuView() {
    view.SetPosition({0, 0, 800, 600});
    GridPanel& g = view.Grid();
    for (int i = 0; i < 2; ++i) {
      g.ColumnDefinitions().Add(1, U::Star);
      g.RowDefinitions().Add(1, U::Star);
    }
    for (int q = 0; q < 4; ++q) {
      std::shared_ptr<Panel> quarter;
      if (q % 3 == 0) {
        auto inner = std::make_shared<GridPanel>();
        for (int i = 0; i < 5; ++i) inner->ColumnDefinitions().Add(1, U::Star);
        for (int i = 0; i < 10; ++i) inner->RowDefinitions().Add(1, U::Star);
        for (int i = 0; i < 50; ++i) {
          auto c = Leaf(leaves++ * 53 % 200);
          c->SetRow(i / 5);
          c->SetColumn(i % 5);
          inner->Controls().Add(c);
        }
        quarter = inner;
      } else {
        auto stack = std::make_shared<StackPanel>();
        for (int r = 0; r < 5; ++r) {
          auto row = std::make_shared<StackPanel>();
          row->SetOrientation(Orientation::Horizontal);
          row->SetHeight(28);
          for (int i = 0; i < 10; ++i) row->Controls().Add(Leaf(leaves++ * 53 % 200));
          stack->Controls().Add(row);
        }
        quarter = stack;
      }
      quarter->SetRow(q / 2);
      quarter->SetColumn(q % 2);
      g.Controls().Add(quarter);
    }
    menu.ShowFrame("view");
    menu.Update();
  }
  void RunPass(const G::Event& e) {
    G::GUI::BeginPass(e);
    menu.OnGUI();
    G::GUI::EndPass();
  }
  // A frame's step and passes: layout, the input's own, layout, repaint.
  void FrameWith(const G::Event* input) {
    menu.Update();
    RunPass(Pass(G::EventType::Layout));
    if (input != nullptr) RunPass(*input);
    RunPass(Pass(G::EventType::Layout));
    RunPass(Pass(G::EventType::Repaint));
  }
};

void BM_MenuViewIdleFrame(benchmark::State& state) {
  Discard backend;
  MenuView v;
  for (int i = 0; i < 3; ++i) v.FrameWith(nullptr);
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) v.FrameWith(nullptr);
  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - before) / n;
  state.counters["controls"] = v.leaves;
}
BENCHMARK(BM_MenuViewIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuViewMouseMove(benchmark::State& state) {
  Discard backend;
  MenuView v;
  G::Event move = G::Event::Mouse(G::EventType::MouseMove, {300, 300});
  for (int i = 0; i < 3; ++i) v.FrameWith(&move);
  float x = 300;
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    x = x == 300 ? 500 : 300;
    move = G::Event::Mouse(G::EventType::MouseMove, {x, 300});
    v.FrameWith(&move);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuViewMouseMove)->Unit(benchmark::kMicrosecond);

void BM_ImGui200WidgetsIdleFrame(benchmark::State& state) {
  Bench::ImGuiWidgets peer;
  int vertices = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vertices = peer.Frame());
  state.counters["vertices"] = vertices;
}
BENCHMARK(BM_ImGui200WidgetsIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_ImGui200WidgetsMouseMove(benchmark::State& state) {
  Bench::ImGuiWidgets peer;
  float x = 300;
  for (auto _ : state) {
    x = x == 300 ? 500 : 300;
    peer.MovePointer(x, 300);
    benchmark::DoNotOptimize(peer.Frame());
  }
}
BENCHMARK(BM_ImGui200WidgetsMouseMove)->Unit(benchmark::kMicrosecond);

// A vertical splitter in the middle of a 10 x 10 star grid of 100 labels, held
// down and dragged by one pixel each way in turn: the drag pass rebalances the
// columns, the layout pass after it places the 100 children again.
void BM_SplitterDragRelayout(benchmark::State& state) {
  Discard backend;
  Frame frame("split");
  frame.SetPosition({0, 0, 800, 600});
  GridPanel& g = frame.Grid();
  for (int i = 0; i < 10; ++i) {
    g.ColumnDefinitions().Add(1, U::Star);
    g.RowDefinitions().Add(1, U::Star);
  }
  for (int i = 0; i < 100; ++i) {
    auto l = std::make_shared<Label>();
    l->SetText("cell");
    l->SetRow(i / 10);
    l->SetColumn(i % 10);
    g.Controls().Add(l);
  }
  auto splitter = std::make_shared<GridSplitter>();
  splitter->SetOrientation(Orientation::Vertical);
  splitter->SetColumn(5);
  splitter->SetRowSpan(10);
  splitter->SetHorizontalAlignment(HorizontalAlignment::Left);
  splitter->SetPosition({0, 0, 6, 600});
  g.Controls().Add(splitter);
  auto run = [&](const G::Event& e) {
    G::GUI::BeginPass(e);
    frame.OnGUI();
    G::GUI::EndPass();
  };
  run(Pass(G::EventType::Layout));
  const Engine::Vector2 at(splitter->RenderArea().x + 3, 300);
  run(G::Event::Mouse(G::EventType::MouseDown, at));
  float dx = 1;
  G::Event drag = G::Event::Mouse(G::EventType::MouseDrag, at);
  int layouts = 0;
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    dx = -dx;
    drag = G::Event::Mouse(G::EventType::MouseDrag, at);
    drag.delta = {dx, 0};
    run(drag);
    run(Pass(G::EventType::Layout));
    ++layouts;
  }
  if (!splitter->IsDragging()) state.SkipWithError("the splitter is not dragging");
  state.counters["allocs_per_drag"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SplitterDragRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

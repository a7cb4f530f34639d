// The retained GUI tree's pass costs: 200 leaf controls in nested stack, dock, wrap
// and uniform-grid panels, drawn through all of a frame's GUI passes into a backend
// that discards the calls (so the figures are the tree's own).
// Goals: a pass with nothing changed does no layout, allocates nothing and takes at
// most 10 us; a relayout after one margin change at most 20 us; a mouse move routed
// through the tree allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiBackend.h"
#include "gui/Control.h"
#include "gui/SimplePanels.h"

namespace {

using namespace Tarvo::Framework::GUI;
namespace G = Engine::GUI;

class Discard final : public G::GuiBackend {
 public:
  Discard() { SetCurrent(this); }
  ~Discard() override { SetCurrent(nullptr); }
  void Draw(const G::DrawCall&) override { ++calls; }
  std::span<const G::Event> Events() override { return {}; }
  Engine::Vector2 ScreenSize() const override { return {800, 600}; }
  std::int64_t calls = 0;
};

// Every panel of the tree counts its layouts, so a figure shows whether a pass laid anything out.
std::int64_t g_layouts = 0;
template <class P>
class Counted final : public P {
 public:
  void UpdateLayout() override {
    ++g_layouts;
    P::UpdateLayout();
  }
};

class Tile : public FocusableControl {
 public:
  explicit Tile(std::string text) : _text(std::move(text)) { WantsMouseEvents = true; }

 protected:
  void Render() override { G::GUI::Label(RenderArea(), _text); }

 private:
  std::string _text;
};

struct Tree {
  std::shared_ptr<DockPanel> root = std::make_shared<Counted<DockPanel>>();
  std::shared_ptr<Tile> first;
  int leaves = 0;

  std::shared_ptr<Tile> NewTile() {
    auto t = std::make_shared<Tile>("tile " + std::to_string(leaves++));
    t->SetPosition({0, 0, 40, 16});
    t->SetMargin(Thickness(1));
    t->MouseMove.Add([](BaseControl*, MouseMoveEventArgs&) {});
    if (!first) first = t;
    return t;
  }

  Tree() {
    root->SetRenderArea({0, 0, 800, 600});
    auto side = std::make_shared<Counted<StackPanel>>();
    side->SetDock(Dock::Left);
    side->SetWidth(120);
    for (int i = 0; i < 50; ++i) side->Controls().Add(NewTile());
    root->Controls().Add(side);
    auto top = std::make_shared<Counted<WrapPanel>>();
    top->SetDock(Dock::Top);
    top->SetHeight(150);
    for (int i = 0; i < 50; ++i) top->Controls().Add(NewTile());
    root->Controls().Add(top);
    auto grid = std::make_shared<Counted<UniformGrid>>();
    grid->SetRows(10);
    grid->SetColumns(10);
    for (int i = 0; i < 100; ++i) {
      auto t = NewTile();
      t->SetRow(i / 10);
      t->SetColumn(i % 10);
      grid->Controls().Add(t);
    }
    root->Controls().Add(grid);
  }

  // One GUI pass over the tree: layout where invalid, route, draw.
  void Pass(const G::Event& e) {
    G::GUI::BeginPass(e);
    root->UpdateLayoutRecursive();
    G::Event& current = G::Event::current();
    root->HandleEvent(&current);
    root->OnGUI();
    G::GUI::EndPass();
  }
  // The passes of a frame without input: layout, layout, repaint.
  void IdleFrame() {
    G::Event layout;
    layout.type = layout.rawType = G::EventType::Layout;
    G::Event repaint;
    repaint.type = repaint.rawType = G::EventType::Repaint;
    Pass(layout);
    Pass(layout);
    Pass(repaint);
  }
};

void BM_TreeIdleFrame(benchmark::State& state) {
  Discard backend;
  Tree tree;
  for (int i = 0; i < 3; ++i) tree.IdleFrame();
  const std::int64_t before = Bench::Allocations();
  const std::int64_t layouts = g_layouts;
  for (auto _ : state) tree.IdleFrame();
  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - before) / n;
  state.counters["layouts_per_frame"] = static_cast<double>(g_layouts - layouts) / n;
  state.counters["controls"] = tree.leaves;
}
BENCHMARK(BM_TreeIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_TreeRepaintPass(benchmark::State& state) {
  Discard backend;
  Tree tree;
  tree.IdleFrame();
  G::Event repaint;
  repaint.type = repaint.rawType = G::EventType::Repaint;
  const std::int64_t before = Bench::Allocations();
  const std::int64_t layouts = g_layouts;
  for (auto _ : state) tree.Pass(repaint);
  state.counters["allocs_per_pass"] =
      static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["layouts_per_pass"] = static_cast<double>(g_layouts - layouts) / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = static_cast<double>(backend.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TreeRepaintPass)->Unit(benchmark::kMicrosecond);

void BM_TreeRelayoutAfterOneMargin(benchmark::State& state) {
  Discard backend;
  Tree tree;
  tree.IdleFrame();
  float m = 1;
  const std::int64_t layouts = g_layouts;
  for (auto _ : state) {
    m = m == 1 ? 2 : 1;
    tree.first->SetMargin(Thickness(m));
    tree.root->UpdateLayoutRecursive();
  }
  // The changed stack and the root above it; the wrap panel and the grid keep their areas.
  state.counters["layouts_per_change"] = static_cast<double>(g_layouts - layouts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TreeRelayoutAfterOneMargin)->Unit(benchmark::kMicrosecond);

void BM_TreeMouseMove(benchmark::State& state) {
  Discard backend;
  Tree tree;
  tree.IdleFrame();
  float x = 300;
  G::Event move = G::Event::Mouse(G::EventType::MouseMove, {x, 300});
  tree.Pass(move);
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    x = x == 300 ? 500 : 300;
    move.mousePosition = {x, 300};
    move.type = G::EventType::MouseMove;
    tree.Pass(move);
  }
  state.counters["allocs_per_move"] =
      static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TreeMouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The compound controls and the image animators: a list box of 1,000 labels in
// its scroll view drawn through a pass with nothing changed, into a backend that
// discards the calls, and frames of 100 running fades, 100 shakes and 100 zooms.
// Goals: the list box pass at most 150 us and no allocation; the animators' frame
// at most 20 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/BaseReset.h"
#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiBackend.h"
#include "gui/Frame.h"
#include "gui/ImageAnimators.h"
#include "gui/ListBox.h"

namespace {

using namespace Tarvo::Framework::GUI;
namespace G = Engine::GUI;

class Discard final : public G::GuiBackend {
 public:
  Discard() { SetCurrent(this); }
  ~Discard() override { SetCurrent(nullptr); }
  void Draw(const G::DrawCall&) override { ++calls; }
  std::span<const G::Event> Events() override { return {}; }
  Engine::Vector2 ScreenSize() const override { return {400, 600}; }
  std::int64_t calls = 0;
};

G::Event Pass(G::EventType type) {
  G::Event e;
  e.type = e.rawType = type;
  return e;
}

void BM_ListBoxOf1000LabelsPass(benchmark::State& state) {
  Discard backend;
  Frame frame("list");
  frame.SetPosition({0, 0, 400, 600});
  auto list = std::make_shared<ListBox>();
  for (int i = 0; i < 1000; ++i) {
    auto l = std::make_shared<Label>();
    l->SetText("item " + std::to_string(i));
    l->SetHeight(20);
    list->Items().Add(l);
  }
  frame.Controls().Add(list);
  list->SetSelectedIndex(3);
  auto run = [&](const G::Event& e) {
    G::GUI::BeginPass(e);
    frame.OnGUI();
    G::GUI::EndPass();
  };
  for (int i = 0; i < 3; ++i) run(Pass(G::EventType::Repaint));
  const std::int64_t calls = backend.calls;
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) run(Pass(G::EventType::Repaint));
  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs_per_pass"] = static_cast<double>(Bench::Allocations() - before) / n;
  state.counters["draw_calls"] = static_cast<double>(backend.calls - calls) / n;
}
BENCHMARK(BM_ListBoxOf1000LabelsPass)->Unit(benchmark::kMicrosecond);

void BM_Animators100Each(benchmark::State& state) {
  Engine::ResetCoreForTests();
  Tarvo::Framework::ResetBaseForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  Engine::SceneObject& o = *Engine::SceneObject::Create("animators");
  auto& fading = o.AddComponent<ImageFading>();
  auto& shake = o.AddComponent<ImageShake>();
  auto& zoom = o.AddComponent<ImageZoom>();
  for (int i = 0; i < 100; ++i) {
    // Long enough to run through every measured frame.
    fading.Fade(std::make_shared<Image>(), 1e6f, 1, 0);
    shake.Shake(std::make_shared<ImageWithTexCoords>(), 1e6f, {0.01f, 0.01f}, true, 0.5f);
    zoom.ZoomTo(std::make_shared<ImageWithTexCoords>(), 1e6f, 2.0f, 2.0f);
  }
  for (int i = 0; i < 3; ++i) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["running"] = fading.Count() + shake.Count() + zoom.Count();
}
BENCHMARK(BM_Animators100Each)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The framework's screen UI on a 301-element right-to-left screen: 30 rows laid
// out by the fit groups from the right edge, each with three Persian letter tiles
// (shown text, hidden logical source and PersianText), three plain tiles. Frames
// run as the headless run does: component steps, the UI update, the draw list.
//   BM_RtlIdleFrame            nothing changed: no layout work, no allocation
//   BM_RtlOneTextChangedFrame  one source text changes each frame: converted,
//                              shaped and its row re-laid out
//   BM_RtlRelayoutFrame        the whole screen re-laid out each frame (the
//                              column's width alternates, as after a resize)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBackend.h"
#include "ui/layout/FitLayoutGroups.h"
#include "ui/localization/PersianText.h"

namespace {

using namespace Engine;
using namespace Engine::UI;
using Tarvo::Framework::UI::HorizontalFitLayoutGroup;
using Tarvo::Framework::UI::PersianText;
using Tarvo::Framework::UI::VerticalFitLayoutGroup;

class NoWindow final : public Backend {
 public:
  void PollEvents() override {}
  void Draw() override {}
  bool ShouldQuit() const override { return false; }
};

// Persian words in logical order (salam, ketab, dust).
const char* const kWords[] = {"\u0633\u0644\u0627\u0645", "\u06A9\u062A\u0627\u0628", "\u062F\u0648\u0633\u062A"};

struct RtlScreen {
  Text* firstSource = nullptr;
  RectTransform* column = nullptr;
  int elements = 0;
  NoWindow none;
  UiBackend ui{none};

  RectTransform& Element(const std::string& name, SceneObject* parent) {
    ++elements;
    return SceneObject::Create(name, parent)->AddComponent<RectTransform>();
  }

  RtlScreen() {
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
    UI::Screen::SetSize(540, 960);
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto& canvas = canvasObject->AddComponent<Canvas>();
    column = &Element("column", &canvas.gameObject());
    column->SetAnchorMin({0, 0});
    column->SetAnchorMax({1, 1});
    column->SetSizeDelta({0, 0});
    column->gameObject().AddComponent<VerticalFitLayoutGroup>().SetSpacing(2);
    for (int r = 0; r < 30; ++r) {
      RectTransform& row = Element("row", &column->gameObject());
      auto& fit = row.gameObject().AddComponent<HorizontalFitLayoutGroup>();
      fit.SetSpacing(4);
      fit.SetPadding({4, 4, 2, 2});
      fit.SetChildAlignment(TextAnchor::MiddleRight);
      for (int c = 0; c < 6; ++c) {
        RectTransform& tile = Element("tile", &row.gameObject());
        if (c % 2 == 1) {
          tile.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.2f, 0.6f, 0.3f, 1));
          continue;
        }
        auto& shown = tile.gameObject().AddComponent<Text>();
        shown.SetFontSize(18);
        shown.SetAlignment(TextAnchor::MiddleCenter);
        RectTransform& sourceRect = Element("source", &tile.gameObject());
        auto& source = sourceRect.gameObject().AddComponent<Text>();
        source.SetText(kWords[c / 2]);
        sourceRect.gameObject().SetActive(false);
        SceneObject& holder = tile.gameObject();
        auto& persian = holder.AddComponent<PersianText>();
        persian.Source = &source;
        persian.Converted = &shown;
        persian.UpdateText();
        if (firstSource == nullptr) firstSource = &source;
      }
    }
    Engine::SetBackend(&ui);
    // The first frames lay out, convert and grow the draw list; steady frames follow.
    for (int i = 0; i < 3; ++i) Engine::Frame();
  }
  ~RtlScreen() {
    Engine::SetBackend(nullptr);
    Engine::Shutdown();
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
  }
};

void Report(benchmark::State& state, const RtlScreen& screen, std::int64_t allocationsBefore) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocations_per_frame"] = static_cast<double>(Bench::Allocations() - allocationsBefore) / frames;
  state.counters["elements"] = screen.elements;
  state.counters["layout_steps_per_frame"] = static_cast<double>(LayoutRebuilder::stats().total()) / frames;
  state.counters["layout_roots_per_frame"] = static_cast<double>(LayoutRebuilder::stats().rebuilds) / frames;
  state.counters["mesh_rebuilds_per_frame"] = static_cast<double>(Graphic::RebuildCount()) / frames;
}

void BM_RtlIdleFrame(benchmark::State& state) {
  RtlScreen screen;
  LayoutRebuilder::ResetStats();
  Graphic::ResetRebuildCount();
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) Engine::Frame();
  Report(state, screen, before);
}
BENCHMARK(BM_RtlIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_RtlOneTextChangedFrame(benchmark::State& state) {
  RtlScreen screen;
  LayoutRebuilder::ResetStats();
  Graphic::ResetRebuildCount();
  const std::int64_t before = Bench::Allocations();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    screen.firstSource->SetText(flip ? kWords[1] : kWords[0]);
    Engine::Frame();
  }
  Report(state, screen, before);
}
BENCHMARK(BM_RtlOneTextChangedFrame)->Unit(benchmark::kMicrosecond);

void BM_RtlRelayoutFrame(benchmark::State& state) {
  RtlScreen screen;
  LayoutRebuilder::ResetStats();
  Graphic::ResetRebuildCount();
  const std::int64_t before = Bench::Allocations();
  float width = 0;
  for (auto _ : state) {
    width = width == 0 ? -10.0f : 0.0f;
    screen.column->SetSizeDelta({width, 0});
    Engine::Frame();
  }
  Report(state, screen, before);
}
BENCHMARK(BM_RtlRelayoutFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

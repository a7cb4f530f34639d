// Screen UI frame costs on a screen of 301 elements (a column of 30 rows, each a row
// of 9 tiles: images, letters, a button), side by side with Dear ImGui building the
// same screen from scratch every frame (BM_ImGuiFrame).
// Goals: an idle frame (nothing changed) at most 10 us with no allocation, no layout
// step and no mesh rebuilt; a pointer move at most 20 us; one text changed at most
// 100 us and 10 allocations, re-laying out only the groups it can affect; the whole
// screen re-laid out within 1 ms; the screen drawn in at most 10 draw calls
// (BM_WindowFrame; list_batches counts the UI's batches of one texture and clip,
// which the window merges). Against ImGui's whole frame in the same run: the clock
// ticking at most 0.5 of it, one tile's colour at most 0.25, the pointer over the
// buttons at most 0.5, each with no allocation after the first frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/ui/ImGuiScreen.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBackend.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

// A clock's minute ticking over, in Persian digits.
constexpr const char* kClock[2] = {"\xDB\xB1\xDB\xB2:\xDB\xB3\xDB\xB4", "\xDB\xB1\xDB\xB2:\xDB\xB3\xDB\xB5"};

struct Screen300 {
  RectTransform* column = nullptr;
  Text* firstLetter = nullptr;
  Text* clock = nullptr;  // the last row's first text: "۱۲:۳۴"
  Engine::UI::Image* tile = nullptr;  // a plain tile in the middle row
  int elements = 0;

  RectTransform& Element(const std::string& name, SceneObject* parent) {
    ++elements;
    return SceneObject::Create(name, parent)->AddComponent<RectTransform>();
  }

  Screen300() {
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
    UI::Screen::SetSize(540, 960);
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto& canvas = canvasObject->AddComponent<Canvas>();
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {540, 960};
    column = &Element("column", &canvas.gameObject());
    column->SetAnchorMin({0, 0});
    column->SetAnchorMax({1, 1});
    column->SetSizeDelta({0, 0});
    column->gameObject().AddComponent<VerticalLayoutGroup>().SetSpacing(2);
    for (int r = 0; r < 30; ++r) {
      RectTransform& row = Element("row", &column->gameObject());
      auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
      h.SetSpacing(4);
      h.SetPadding({4, 4, 2, 2});
      for (int c = 0; c < 9; ++c) {
        RectTransform& tile = Element("tile", &row.gameObject());
        if (c % 3 == 0) {
          auto& text = tile.gameObject().AddComponent<Text>();
          text.SetText("\xEF\xBA\xB1");
          text.SetFontSize(18);
          text.SetAlignment(TextAnchor::MiddleCenter);
          if (firstLetter == nullptr) firstLetter = &text;
          if (r == 29 && c == 0) {
            clock = &text;
            text.SetText(kClock[0]);
          }
        } else {
          auto& image = tile.gameObject().AddComponent<Engine::UI::Image>();
          image.SetColor(Color(0.2f, 0.6f, 0.3f, 1));
          if (r == 15 && c == 4) this->tile = &image;
          if (c == 1) tile.gameObject().AddComponent<Button>();
        }
      }
    }
    DrawList list;
    CanvasUpdate::Update();
    CanvasUpdate::BuildDrawList(list);
  }
  ~Screen300() {
    Engine::Shutdown();
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
  }
};

void Report(benchmark::State& state, const Screen300& screen, std::uint64_t steps, std::uint64_t meshes,
            const DrawList& list, std::int64_t allocationsBefore) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocations_per_frame"] = static_cast<double>(Bench::Allocations() - allocationsBefore) / frames;
  state.counters["elements"] = screen.elements;
  state.counters["layout_steps_per_frame"] = static_cast<double>(steps) / frames;
  state.counters["mesh_rebuilds_per_frame"] = static_cast<double>(meshes) / frames;
  state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
  state.counters["list_batches"] = static_cast<double>(list.batches().size());
}

// Frames of the screen with `change` made before each, and what they did.
template <class Change>
void RunFrames(benchmark::State& state, const Screen300& screen, Change&& change) {
  DrawList list;
  // The first frame lays out and grows the draw list; the measured frames come after.
  CanvasUpdate::Update();
  CanvasUpdate::BuildDrawList(list);
  LayoutRebuilder::ResetStats();
  Graphic::ResetRebuildCount();
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    change();
    CanvasUpdate::Update();
    CanvasUpdate::BuildDrawList(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  Report(state, screen, LayoutRebuilder::stats().total(), Graphic::RebuildCount(), list, before);
}

// Nothing changed: the UI keeps its draw list and walks nothing.
void BM_IdleFrame(benchmark::State& state) {
  Screen300 screen;
  RunFrames(state, screen, [] {});
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// Nothing on the screen changed, but an object elsewhere comes and goes every frame
// (a game effect): the UI walks its tree again, yet finds every element's
// components, matrices and vertices where it left them.
void BM_FrameWithOtherObjectsChanging(benchmark::State& state) {
  Screen300 screen;
  RunFrames(state, screen, [] {
    auto effect = SceneObject::Create("effect");
    DestroyImmediate(*effect);
  });
}
BENCHMARK(BM_FrameWithOtherObjectsChanging)->Unit(benchmark::kMicrosecond);

// A whole engine frame with nothing changed: component steps (30 buttons check their
// state), the UI update and the draw list, as the headless run does it.
class NoWindow final : public Backend {
 public:
  void PollEvents() override {}
  void Draw() override {}
  bool ShouldQuit() const override { return false; }
};

void BM_IdleEngineFrame(benchmark::State& state) {
  Screen300 screen;
  NoWindow none;
  UiBackend ui(none);
  Engine::SetBackend(&ui);
  Engine::Frame();
  LayoutRebuilder::ResetStats();
  Graphic::ResetRebuildCount();
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) Engine::Frame();
  Report(state, screen, LayoutRebuilder::stats().total(), Graphic::RebuildCount(), ui.drawList(), before);
  Engine::SetBackend(nullptr);
}
BENCHMARK(BM_IdleEngineFrame)->Unit(benchmark::kMicrosecond);

// The whole screen re-laid out every frame (as after a resize).
void BM_RelayoutFrame(benchmark::State& state) {
  Screen300 screen;
  float width = 0;
  // Alternate the column's width so every child really moves.
  RunFrames(state, screen, [&] {
    width = width == 0 ? -10.0f : 0.0f;
    screen.column->SetSizeDelta({width, 0});
  });
}
BENCHMARK(BM_RelayoutFrame)->Unit(benchmark::kMicrosecond);

// One letter changes every frame: its glyphs are drawn again, and its width being
// its own, the row it sits in is laid out again (and the tiles of that row move).
void BM_OneTextChangedFrame(benchmark::State& state) {
  Screen300 screen;
  bool flip = false;
  RunFrames(state, screen, [&] {
    flip = !flip;
    screen.firstLetter->SetText(flip ? "\xEF\xBB\x9D" : "\xEF\xBA\xB1");
  });
}
BENCHMARK(BM_OneTextChangedFrame)->Unit(benchmark::kMicrosecond);

// The clock's text ticks every frame (the round page's clock, once a second).
// Goal: at most 0.5 of BM_ImGuiFrame, no allocation.
void BM_ClockTickFrame(benchmark::State& state) {
  Screen300 screen;
  int minute = 0;
  RunFrames(state, screen, [&] {
    minute = 1 - minute;
    screen.clock->SetText(kClock[minute]);
  });
}
BENCHMARK(BM_ClockTickFrame)->Unit(benchmark::kMicrosecond);

// One tile's colour changes every frame (a tile or a heart animating).
// Goal: at most 0.25 of BM_ImGuiFrame, no allocation.
void BM_TileColourFrame(benchmark::State& state) {
  Screen300 screen;
  bool flip = false;
  RunFrames(state, screen, [&] {
    flip = !flip;
    screen.tile->SetColor(flip ? Color(0.9f, 0.2f, 0.2f, 1) : Color(0.2f, 0.6f, 0.3f, 1));
  });
}
BENCHMARK(BM_TileColourFrame)->Unit(benchmark::kMicrosecond);

// The pointer moving over the buttons and the frame that follows (their hover
// tints): against BM_ImGuiPointerMoveFrame. Goal: at most 0.5 of BM_ImGuiFrame.
void BM_PointerOverButtonsFrame(benchmark::State& state) {
  Screen300 screen;
  float y = 10;
  RunFrames(state, screen, [&] {
    y = y > 950 ? 10 : y + 7;
    EventSystem::PointerMove({66, y});
  });
}
BENCHMARK(BM_PointerOverButtonsFrame)->Unit(benchmark::kMicrosecond);

// One pointer move over the screen: a raycast through all 300 elements, enter and
// exit events along the way.
void BM_PointerMove(benchmark::State& state) {
  Screen300 screen;
  float x = 10;
  for (auto _ : state) {
    x = x > 530 ? 10 : x + 7;
    EventSystem::PointerMove({x, 480});
  }
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

// The screen through the window's renderer (SDL's software renderer, offscreen, so
// the time is mostly filling 540 x 960 pixels): the draw calls it takes, against one
// call per batch of the list (draw_calls_unmerged).
void BM_WindowFrame(benchmark::State& state) {
  Screen300 screen;
  SdlOptions options;
  options.offscreen = true;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  auto backend = SdlBackend::Create(options);
  if (!backend) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  backend->renderer()->SetBatching(false);
  backend->Draw();
  const int unmerged = backend->renderer()->drawCalls();
  backend->renderer()->SetBatching(true);
  backend->Draw();
  for (auto _ : state) backend->Draw();
  state.counters["draw_calls"] = backend->renderer()->drawCalls();
  state.counters["draw_calls_unmerged"] = unmerged;
  state.counters["list_batches"] = static_cast<double>(backend->drawList().batches().size());
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond);

// The immediate-mode peer: the same screen laid out and drawn from nothing.
void BM_ImGuiFrame(benchmark::State& state) {
  Bench::ImGuiScreen screen;
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) screen.Frame();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocations_per_frame"] = static_cast<double>(Bench::Allocations() - before) / frames;
  state.counters["elements"] = screen.elements();
  state.counters["triangles"] = static_cast<double>(screen.triangles());
  state.counters["draw_calls"] = static_cast<double>(screen.drawCalls());
}
BENCHMARK(BM_ImGuiFrame)->Unit(benchmark::kMicrosecond);

// ImGui's frame with the pointer moving over the screen (hover tests on every item).
void BM_ImGuiPointerMoveFrame(benchmark::State& state) {
  Bench::ImGuiScreen screen;
  float x = 10;
  for (auto _ : state) {
    x = x > 530 ? 10 : x + 7;
    screen.MovePointer(x, 480);
    screen.Frame();
  }
  state.counters["elements"] = screen.elements();
}
BENCHMARK(BM_ImGuiPointerMoveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The cost of masks that clip to their sprite's shape, against the same screen under
// a mask that clips to its rectangle alone: 100 tiles (a plain image and a letter
// each) in a 400 x 400 mask, whose graphic is plain (Rectangle) or a round sprite
// (Round). Measured: the draw list built whole (every tile cut to the disc), one
// tile's colour changed (patched in place under a rectangle; built whole under a
// shape), the mask moved (its coverage made again as well), and a pointer move
// (the hit test reads the coverage). Goals: under the round mask, the list built
// whole within 1 ms, the mask moved within 3 ms, a pointer move within 20 us, and
// no allocation in any of them after the first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

std::shared_ptr<Sprite> Round(int size) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float r = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      texture->SetPixel32(x, y, Color32(255, 255, 255, static_cast<std::uint8_t>(
                                                           std::lround(std::clamp(r - d + 0.5f, 0.0f, 1.0f) * 255))));
    }
  }
  texture->Apply();
  return Sprite::Create(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f});
}

struct MaskedScreen {
  RectTransform* mask = nullptr;
  Engine::UI::Image* tile = nullptr;
  DrawList list;

  explicit MaskedScreen(bool round) {
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
    UI::Screen::SetSize(540, 960);
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto& canvas = canvasObject->AddComponent<Canvas>();
    mask = &SceneObject::Create("mask", &canvas.gameObject())->AddComponent<RectTransform>();
    mask->SetSizeDelta({400, 400});
    auto& graphic = mask->gameObject().AddComponent<Engine::UI::Image>();
    if (round) graphic.SetSprite(Round(256));
    mask->gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    for (int r = 0; r < 10; ++r) {
      for (int c = 0; c < 10; ++c) {
        RectTransform& rt = SceneObject::Create("tile", &mask->gameObject())->AddComponent<RectTransform>();
        rt.SetSizeDelta({36, 36});
        rt.SetAnchoredPosition({-180.0f + 40.0f * static_cast<float>(c), -180.0f + 40.0f * static_cast<float>(r)});
        auto& image = rt.gameObject().AddComponent<Engine::UI::Image>();
        image.SetColor(Color(0.2f, 0.6f, 0.3f, 1));
        if (r == 5 && c == 5) tile = &image;
        RectTransform& letter = SceneObject::Create("letter", &rt.gameObject())->AddComponent<RectTransform>();
        letter.SetAnchorMin({0, 0});
        letter.SetAnchorMax({1, 1});
        letter.SetSizeDelta({0, 0});
        auto& text = letter.gameObject().AddComponent<Text>();
        text.SetText("\xEF\xBA\xB1");
        text.SetFontSize(18);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetRaycastTarget(false);
      }
    }
    Frame();
    Frame();
  }
  ~MaskedScreen() {
    Engine::Shutdown();
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
  }
  void Frame() {
    CanvasUpdate::Update();
    CanvasUpdate::BuildDrawList(list);
  }
};

template <class Change>
void RunFrames(benchmark::State& state, Change&& change) {
  MaskedScreen screen(state.range(0) != 0);
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    change(screen);
    screen.Frame();
    benchmark::DoNotOptimize(screen.list.vertices().data());
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["triangles"] = static_cast<double>(screen.list.indices().size() / 3);
  state.SetLabel(state.range(0) != 0 ? "Round" : "Rectangle");
}

void BM_MaskedListBuiltWhole(benchmark::State& state) {
  RunFrames(state, [](MaskedScreen&) { CanvasUpdate::MarkDrawListDirty(); });
}
BENCHMARK(BM_MaskedListBuiltWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MaskedTileColour(benchmark::State& state) {
  bool flip = false;
  RunFrames(state, [&flip](MaskedScreen& screen) {
    flip = !flip;
    screen.tile->SetColor(flip ? Color(0.9f, 0.2f, 0.2f, 1) : Color(0.2f, 0.6f, 0.3f, 1));
  });
}
BENCHMARK(BM_MaskedTileColour)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MaskMoved(benchmark::State& state) {
  float x = 0;
  RunFrames(state, [&x](MaskedScreen& screen) {
    x = x > 40 ? 0 : x + 1;
    screen.mask->SetAnchoredPosition({x, 0});
  });
}
BENCHMARK(BM_MaskMoved)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveOverMask(benchmark::State& state) {
  MaskedScreen screen(state.range(0) != 0);
  float x = 70;
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    x = x > 470 ? 70 : x + 7;
    EventSystem::PointerMove({x, 480});
  }
  state.counters["allocations_per_move"] =
      static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) != 0 ? "Round" : "Rectangle");
}
BENCHMARK(BM_PointerMoveOverMask)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The list screens of the framework's screen UI.
//   BM_ScrollList10kFrame      10,000 items in a 960-high window, the position
//                              moved every frame: the window test over every
//                              record, rows re-attached as they come into view
//   BM_ScrollList10kPlainRowsFrame  the same with rows of an image alone: what
//                              the list itself costs, without the text toolkit
//                              drawing a re-attached row's text anew
//   BM_ScrollList10kIdleFrame  the same list, nothing moving: no layout work
//   BM_FileBrowserList5000     one folder of 5,000 files listed (read, entries
//                              and scroll items made, path buttons rebuilt)
//   BM_MusicScan1000Folders    1,000 folders holding 10,000 tagged files scanned
//                              (warm file cache); counters give the longest
//                              main-thread frame of the scan
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBackend.h"
#include "ui/browsers/FileBrowser.h"
#include "ui/browsers/MusicBrowser.h"
#include "ui/layout/DynamicScrollView.h"

namespace {

using namespace Engine;
using namespace Engine::UI;
using Tarvo::Framework::UI::DynamicScrollView;
using Tarvo::Framework::UI::FileBrowser;
using Tarvo::Framework::UI::MusicBrowser;
namespace fs = std::filesystem;

class NoWindow final : public Backend {
 public:
  void PollEvents() override {}
  void Draw() override {}
  bool ShouldQuit() const override { return false; }
};

struct Screen540 {
  NoWindow none;
  UiBackend ui{none};
  Canvas* canvas = nullptr;
  Screen540() {
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
    UI::Screen::SetSize(540, 960);
    auto o = SceneObject::Create("Canvas");
    o->AddComponent<RectTransform>();
    canvas = &o->AddComponent<Canvas>();
    Templates::Register("Row", [](SceneObject& root) {
      root.AddComponent<RectTransform>();
      root.AddComponent<Image>();
      auto t = SceneObject::Create("Text", &root);
      t->AddComponent<RectTransform>();
      t->AddComponent<Text>().SetText("row");
    });
    Templates::Register("PlainRow", [](SceneObject& root) {
      root.AddComponent<RectTransform>();
      root.AddComponent<Image>();
    });
    Engine::SetBackend(&ui);
  }
  ~Screen540() {
    Engine::SetBackend(nullptr);
    Engine::Shutdown();
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
  }
  DynamicScrollView& View(SceneObject& parent) {
    auto& rt = SceneObject::Create("View", &parent)->AddComponent<RectTransform>();
    rt.SetSizeDelta({540, 960});
    auto& scroll = rt.gameObject().AddComponent<ScrollRect>();
    scroll.movementType = ScrollRect::MovementType::Clamped;
    auto& content = SceneObject::Create("Content", &rt.gameObject())->AddComponent<RectTransform>();
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    scroll.SetContent(&content);
    auto& view = rt.gameObject().AddComponent<DynamicScrollView>();
    view.ItemPrefab = "Row";
    view.ItemSizeFactor = 0.15f;
    return view;
  }
};

void ScrollList(benchmark::State& state, bool moving, const char* row) {
  Screen540 screen;
  DynamicScrollView& view = screen.View(screen.canvas->gameObject());
  view.ItemPrefab = row;
  for (int i = 0; i < 10000; ++i) view.Add(std::make_shared<int>(i));
  // Every row of the range the loop sweeps once, so that steady frames only
  // re-attach kept rows.
  for (float p = 0.4f; p <= 0.6f; p += 0.0002f) {
    view.ScrollRect()->SetVerticalNormalizedPosition(p);
    Engine::Frame();
  }
  view.ScrollRect()->SetVerticalNormalizedPosition(0.5f);
  for (int i = 0; i < 3; ++i) Engine::Frame();
  LayoutRebuilder::ResetStats();
  const std::int64_t before = Bench::Allocations();
  float position = 0.5f, step = 0.0004f;
  for (auto _ : state) {
    if (moving) {
      position += step;
      if (position > 0.6f || position < 0.4f) step = -step;
      view.ScrollRect()->SetVerticalNormalizedPosition(position);
    }
    Engine::Frame();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocations_per_frame"] = static_cast<double>(Bench::Allocations() - before) / frames;
  state.counters["layout_steps_per_frame"] = static_cast<double>(LayoutRebuilder::stats().total()) / frames;
}
void BM_ScrollList10kFrame(benchmark::State& state) { ScrollList(state, true, "Row"); }
void BM_ScrollList10kPlainRowsFrame(benchmark::State& state) { ScrollList(state, true, "PlainRow"); }
void BM_ScrollList10kIdleFrame(benchmark::State& state) { ScrollList(state, false, "Row"); }
BENCHMARK(BM_ScrollList10kFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollList10kPlainRowsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollList10kIdleFrame)->Unit(benchmark::kMicrosecond);

// The calling thread's CPU time: a frame's own work, without the time the
// system gave other processes.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

fs::path BenchFolder(const std::string& name) {
  return fs::temp_directory_path() / ("wg_bench_" + name + "_" + std::to_string(::getpid()));
}

void BM_FileBrowserList5000(benchmark::State& state) {
  const fs::path dir = BenchFolder("files");
  fs::create_directories(dir);
  for (int i = 0; i < 5000; ++i) std::ofstream(dir / ("photo_" + std::to_string(i) + (i % 2 ? ".png" : ".jpg")));
  Screen540 screen;
  auto host = SceneObject::Create("Browser", &screen.canvas->gameObject());
  host->AddComponent<RectTransform>();
  DynamicScrollView& view = screen.View(*host);
  host->SetActive(false);
  auto& browser = host->AddComponent<FileBrowser>();
  browser.ScrollView = &view;
  host->SetActive(true);
  for (auto _ : state) {
    browser.SetCurrentDirectory(dir.string());
    benchmark::DoNotOptimize(browser.ListedItems().size());
  }
  state.counters["entries"] = static_cast<double>(browser.ListedItems().size());
  fs::remove_all(dir);
}
BENCHMARK(BM_FileBrowserList5000)->Unit(benchmark::kMillisecond);

void WriteTagged(const fs::path& path, int n) {
  std::string bytes(256, 'a');
  std::string tag(128, '\0');
  tag.replace(0, 3, "TAG");
  const std::string title = "Song " + std::to_string(n);
  tag.replace(3, title.size(), title);
  tag.replace(33, 6, "Artist");
  std::ofstream(path, std::ios::binary) << bytes << tag;
}

void BM_MusicScan1000Folders(benchmark::State& state) {
  const fs::path dir = BenchFolder("music");
  for (int f = 0; f < 1000; ++f) {
    const fs::path folder = dir / ("album" + std::to_string(f / 50)) / ("disc" + std::to_string(f));
    fs::create_directories(folder);
    for (int i = 0; i < 10; ++i) WriteTagged(folder / ("track" + std::to_string(i) + ".mp3"), f * 10 + i);
  }
  const fs::path data = BenchFolder("music_data");
  fs::create_directories(data);
  Files::SetDataFolder(data.string());
  Screen540 screen;
  auto host = SceneObject::Create("Music", &screen.canvas->gameObject());
  host->AddComponent<RectTransform>();
  DynamicScrollView& view = screen.View(*host);
  host->SetActive(false);
  auto& browser = host->AddComponent<MusicBrowser>();
  browser.ScrollView = &view;
  browser.Roots = {dir.string()};
  host->SetActive(true);
  double longestWall = 0, longestCpu = 0;
  std::size_t files = 0;
  auto frame = [&] {
    const auto w0 = std::chrono::steady_clock::now();
    const double c0 = ThreadCpuMs();
    Engine::Frame();
    const double cpu = ThreadCpuMs() - c0;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
    if (std::getenv("WG_DEBUG_FRAMES") != nullptr && cpu > 1) std::fprintf(stderr, "frame cpu %.2f ms wall %.2f ms, %d items\n", cpu, wall, view.Count());
    longestWall = std::max(longestWall, wall);
    longestCpu = std::max(longestCpu, cpu);
  };
  for (auto _ : state) {
    browser.StartScan();
    while (browser.IsScanning()) frame();
    frame();
    frame();
    files = browser.Files().size();
  }
  state.counters["files"] = static_cast<double>(files);
  state.counters["longest_frame_cpu_ms"] = longestCpu;
  state.counters["longest_frame_wall_ms"] = longestWall;
  Files::SetDataFolder({});
  fs::remove_all(dir);
  fs::remove_all(data);
}
BENCHMARK(BM_MusicScan1000Folders)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

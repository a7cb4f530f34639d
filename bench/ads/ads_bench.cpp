// The own video catalogue: choosing the video to show and checking its files
// (IsVideoReadyToShow) over 500 videos of which only the last qualifies, and
// reading a downloaded list of 500 videos and merging it into a catalogue of
// 500 with their history.
// Goals (Release build): IsVideoReadyToShow at most 20 us a call with no
// allocation once warm (the "allocs/call" counter); Load plus merge at most 10 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ads/CustomInterstitialManager.h"
#include "bench/common/AllocationCounter.h"
#include "core/localization/Localization.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "io/SaveUtil.h"

namespace {

using Tarvo::Advertisement::CustomInterstitialData;
using Tarvo::Advertisement::CustomInterstitialManager;
using Video = CustomInterstitialData::InterstitialVideo;

constexpr const char* kMediaId = "com.tarvo.wordgame";

class BenchManager final : public CustomInterstitialManager {
 protected:
  std::string Security() const override { return "bench"; }
};

std::shared_ptr<Video> NewVideo(int id) {
  auto v = Video::CreateInterstitialVideo();
  v->SetId(id);
  v->SetName("video " + std::to_string(id));
  v->SetEnable(true);
  v->SetAppIds({kMediaId, "com.tarvo.other"});
  v->SetShowCount(3);
  v->SetVideoFileName("clip" + std::to_string(id) + ".mp4");
  v->SetVideoUrl("http://127.0.0.1/files/clip" + std::to_string(id) + ".mp4");
  v->SetImageFileName("pic" + std::to_string(id) + ".jpg");
  v->SetImageUrl("http://127.0.0.1/files/pic" + std::to_string(id) + ".jpg");
  v->SetDuration(30);
  v->SetLanguage(Tarvo::Framework::LocalizationLanguage::Persian);
  v->SetLink("https://example.com/app" + std::to_string(id));
  return v;
}

// 500 videos; all but the last are out: half watched enough, half seen too recently.
std::shared_ptr<CustomInterstitialData> Catalogue() {
  auto data = CustomInterstitialData::CreateCustomInterstitialData();
  CustomInterstitialData::Videos videos;
  for (int id = 1; id <= 500; ++id) {
    auto v = NewVideo(id);
    if (id < 500 && id % 2 == 0) v->SetSuccessCount(3);
    if (id < 500 && id % 2 == 1) {
      v->SetDayInterval(1);
      v->SetLastViewTime(Tarvo::Framework::IO::DateTime::Now());
    }
    videos.push_back(v);
  }
  data->SetVideos(videos);
  return data;
}

struct World {
  Engine::Testing::TempFolder folder;
  BenchManager* manager = nullptr;
  World() {
    Engine::ResetCoreForTests();
    Engine::ResetPlatformForTests();
    Engine::Files::SetDataFolder(folder.Path());
    auto object = Engine::SceneObject::Create("Own");
    object->SetActive(false);
    manager = &object->AddComponent<BenchManager>();
    manager->MediaId = kMediaId;
    object->SetActive(true);
  }
  ~World() { Engine::Shutdown(); }
};

void BM_IsVideoReadyToShow(benchmark::State& state) {
  World world;
  world.manager->LoadResources(Catalogue());
  Engine::Files::CreateDirectories(world.folder.Path() + "/Ad");
  Engine::Files::ReplaceAtomically(world.folder.Path() + "/Ad/clip500.mp4", std::string_view("movie"));
  Engine::Files::ReplaceAtomically(world.folder.Path() + "/Ad/pic500.jpg", std::string_view("jpeg"));
  if (!world.manager->IsVideoReadyToShow()) state.SkipWithError("the last video is not ready");
  const std::int64_t before = Bench::Allocations();
  std::int64_t calls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.manager->IsVideoReadyToShow());
    ++calls;
  }
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(calls ? calls : 1));
}

void BM_LoadAndMerge500(benchmark::State& state) {
  World world;
  world.manager->LoadResources(Catalogue());
  const std::string text = Tarvo::Framework::IO::SaveUtil::SaveToXmlContent(*Catalogue());
  for (auto _ : state) {
    auto list = CustomInterstitialManager::Load(text);
    world.manager->MergeInterstitials(list);
    benchmark::DoNotOptimize(world.manager->Data());
  }
  state.SetLabel(std::to_string(text.size()) + " bytes");
}

}  // namespace

BENCHMARK(BM_IsVideoReadyToShow);
BENCHMARK(BM_LoadAndMerge500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

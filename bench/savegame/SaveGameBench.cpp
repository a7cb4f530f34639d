// The save game's cost per call, on a store file in a temporary folder (WAL
// commit and checkpoint, as on a device): a local save (XML of the save data,
// DES, checksum, one commit), reading the entry back, and the compressed
// profile a cloud save sends. The profile's database text is the argument, in
// bytes. No goal is set; the figures show what one autosave costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "io/SaveUtil.h"
#include "savegame/SaveGame.h"
#include "savegame/testing/TestProfile.h"

namespace {

using namespace Tarvo::Framework;

class BenchSaveGame final : public IO::SaveGame {
 public:
  std::shared_ptr<IO::Profile> CreateProfile() override { return std::make_shared<Testing::TestProfile>(); }
  using SaveGame::Load;

 protected:
  std::string SaveSecretKey() const override { return "bench-save-key"; }
  Tarvo::Framework::Database* Database() const override { return nullptr; }
};

// A started save game on a fresh store file whose active profile holds bytes of database text.
class Bench {
 public:
  explicit Bench(std::size_t bytes)
      : dir_(std::filesystem::temp_directory_path() / ("wg_savegame_bench_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Engine::ResetCoreForTests();
    Engine::Prefs::Open((dir_ / "prefs.db").string());
    object_ = Engine::SceneObject::Create("SaveGame");
    game_ = &object_->AddComponent<BenchSaveGame>();
    Engine::Frame();
    game_->ActiveProfile()->SetDatabase(std::string(bytes, 'd'));
  }
  ~Bench() {
    Engine::Shutdown();
    Engine::Prefs::Close();
    std::filesystem::remove_all(dir_);
  }
  BenchSaveGame& game() { return *game_; }

 private:
  std::filesystem::path dir_;
  Engine::Ref<Engine::SceneObject> object_;
  BenchSaveGame* game_ = nullptr;
};

void BM_LocalSave(benchmark::State& state) {
  Bench bench(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) bench.game().Save(false);
}
BENCHMARK(BM_LocalSave)->Arg(2 << 10)->Arg(32 << 10)->Unit(benchmark::kMicrosecond);

void BM_LoadEntry(benchmark::State& state) {
  Bench bench(static_cast<std::size_t>(state.range(0)));
  bench.game().Save(false);
  for (auto _ : state) {
    IO::SaveData data;
    bench.game().Load(data);
    benchmark::DoNotOptimize(data.Profiles().size());
  }
}
BENCHMARK(BM_LoadEntry)->Arg(2 << 10)->Arg(32 << 10)->Unit(benchmark::kMicrosecond);

void BM_CloudContent(benchmark::State& state) {
  Bench bench(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(IO::SaveUtil::CompressXml(*bench.game().ActiveProfile()));
}
BENCHMARK(BM_CloudContent)->Arg(2 << 10)->Arg(32 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

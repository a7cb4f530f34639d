// One committed preference write (goal: median at most 50 us). The store is a
// file in the temporary folder, WAL with synchronous=NORMAL as the game runs it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"

namespace {

struct Store {
  std::string folder;
  Store() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wg-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    Engine::Prefs::Open(folder + "/prefs.db");
  }
  ~Store() {
    Engine::Prefs::Close();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
};

// Times every write on its own and reports the median in microseconds.
template <class Write>
void TimeWrites(benchmark::State& state, Write write) {
  Store store;
  std::vector<double> samples;
  int i = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    write(i++ % 200);
    samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) {
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
  }
}

void BM_PrefsSetInt(benchmark::State& state) {
  TimeWrites(state, [](int i) { Engine::Prefs::SetInt("INREVC" + std::to_string(i), i); });
}
BENCHMARK(BM_PrefsSetInt)->Iterations(20000);

void BM_PrefsSetString(benchmark::State& state) {
  std::string value(400, 'x');  // about the size of an encrypted profile entry
  TimeWrites(state, [&](int i) { Engine::Prefs::SetString("KEY" + std::to_string(i), value); });
}
BENCHMARK(BM_PrefsSetString)->Iterations(20000);

void BM_PrefsGetString(benchmark::State& state) {
  Store store;
  Engine::Prefs::SetString("key", std::string(400, 'x'));
  for (auto _ : state) benchmark::DoNotOptimize(Engine::Prefs::GetString("key"));
}
BENCHMARK(BM_PrefsGetString);

}  // namespace

namespace {

// A write followed by Save, which checkpoints and syncs the log to the disk.
void BM_PrefsSetStringAndSave(benchmark::State& state) {
  std::string value(400, 'x');
  TimeWrites(state, [&](int i) {
    Engine::Prefs::SetString("KEY" + std::to_string(i), value);
    Engine::Prefs::Save();
  });
}
BENCHMARK(BM_PrefsSetStringAndSave)->Iterations(500);

}  // namespace

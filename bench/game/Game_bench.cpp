// The word data over the real lists (the assets the build makes from
// myspell-fa and aspell-fa): a full build of the word queue from both answer
// lists, fresh and as a rebuild at queue position 2,000 (which first collects
// the played words), with the preference store in memory and in a file;
// decoding the five-letter dictionary; a dictionary lookup.
// Goal: a queue build does at most 200 ms of work, its pauses excluded (the
// clock is manual here, so the pauses cost nothing). Release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/round/Keyboard.h"
#include "game/words/WordDictionary.h"
#include "game/words/WordQueue.h"
#include "game/words/WordSet.h"

namespace {

class Host : public Engine::Component {};

std::vector<const WordSet*> AnswerLists() {
  // A core reset forgets the asset folders; the found assets stay.
  if (Engine::Assets::Folders().empty()) Engine::Assets::AddFolder(WG_WORD_ASSETS_DIR);
  return {&WordSet4::Instance(), &WordSet5::Instance()};
}

// Runs one build to its end on a fresh core; answers the frames it took.
int RunBuild(WordQueue& queue, int wordIndex, const std::vector<const WordSet*>& lists) {
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  Host& host = Engine::SceneObject::Create("Host")->AddComponent<Host>();
  Engine::RoutineHandle build = host.StartRoutine(queue.Build(wordIndex, lists));
  int frames = 0;
  while (!build.IsDone()) {
    clock->Advance(WordQueue::PauseSeconds + 0.001);
    Engine::Frame();
    ++frames;
  }
  return frames;
}

void OpenStore(bool inFile) {
  if (!inFile) {
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
    return;
  }
  static const std::string path = (std::filesystem::temp_directory_path() / ("wg_game_bench_" + std::to_string(::getpid()) + ".db")).string();
  Engine::Prefs::Close();
  std::filesystem::remove(path);
  Engine::Prefs::Open(path);
}

void BM_QueueBuild(benchmark::State& state) {
  const bool inFile = state.range(0) != 0;
  const int wordIndex = static_cast<int>(state.range(1));
  Engine::Log::SetEcho(false);
  const std::vector<const WordSet*> lists = AnswerLists();
  std::size_t words = 0;
  for (const WordSet* list : lists) words += static_cast<std::size_t>(list->Count());
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Engine::ResetCoreForTests();
    OpenStore(inFile);
    WordQueue queue;
    if (wordIndex >= 1) RunBuild(queue, -1, lists);  // the stored queue the rebuild reads
    queue.DropCache();
    state.ResumeTiming();
    frames = RunBuild(queue, wordIndex, lists);
  }
  state.counters["words"] = static_cast<double>(words);
  state.counters["frames"] = frames;
  state.SetLabel(inFile ? "store in a file" : "store in memory");
}
BENCHMARK(BM_QueueBuild)->Args({0, -1})->Args({0, 2000})->Args({1, -1})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DictionaryLoad(benchmark::State& state) {
  AnswerLists();
  const std::optional<Engine::Bytes> bytes = Engine::Assets::LoadBytes("WordDictionary5");
  const std::optional<WordAssetFile> file = bytes ? WordAssetFile::Decode(*bytes) : std::nullopt;
  if (!file) {
    state.SkipWithError("no WordDictionary5 asset");
    return;
  }
  int count = 0;
  for (auto _ : state) {
    WordDictionary5 dictionary;
    dictionary._Data = file->Data;
    dictionary._Source = file->Source;
    dictionary.Load();
    count = dictionary.Count();
    benchmark::DoNotOptimize(count);
  }
  state.counters["words"] = count;
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

void BM_DictionaryExist(benchmark::State& state) {
  AnswerLists();
  WordDictionary& dictionary = WordDictionary5::Instance();
  const std::string guess = "\uFEE1\uFEE9\uFEE5\uFEA9\uFEB1";  // مهندس in isolated forms
  for (auto _ : state) benchmark::DoNotOptimize(dictionary.Exist(guess));
  state.counters["found"] = dictionary.Exist(guess);
}
BENCHMARK(BM_DictionaryExist);

}  // namespace

BENCHMARK_MAIN();

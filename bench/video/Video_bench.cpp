// Playing a movie: the 540 x 960, 30 frames a second test clip (H.264 with AAC
// sound), decoded on the player's thread and each frame's picture copied into
// the player's texture on the main thread, as the game's frame loop runs it.
// Each iteration is one 30 fps frame of the game (1/30 s on the clock). The
// counters: "core_pct", the CPU time of the whole process (both threads) per
// second of movie, as a share of one core; "allocs/frame", operator new calls per
// frame while the movie plays (starting and ending a play are left out; FFmpeg's
// own buffers come from its pools through malloc, not counted here);
// "shown/frame", the share of frames that got a new picture.
// Goals (Release build): core_pct at most 25; allocs/frame 0.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_PlayPortraitMovieAt30Fps(benchmark::State& state) {
  Engine::ResetCoreForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  auto object = Engine::SceneObject::Create("Screen");
  object->AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
  auto& player = object->AddComponent<Engine::VideoPlayer>();
  player.playOnAwake = false;
  player.renderMode = Engine::VideoRenderMode::APIOnly;
  player.SetClip(Engine::VideoClip::Load(std::string(WG_TEST_CLIPS) + "/portrait.mp4"));
  if (!player.clip()->IsPlayable() || player.clip()->width() != 540) {
    state.SkipWithError("the portrait test clip is missing");
    return;
  }
  // The engine's first frame sets up its passes: not the movie's cost.
  clock->Advance(1.0 / 30.0);
  Engine::Frame();
  std::int64_t frames = 0, playing = 0, allocations = 0, shown = 0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    if (!player.isPlaying()) {
      shown += player.framesShown();
      player.Play();
    }
    const std::int64_t before = Bench::Allocations();
    clock->Advance(1.0 / 30.0);
    Engine::Frame();
    ++frames;
    // The frame in which the movie ends lets go of it: counted as a start is not.
    if (player.isPlaying()) {
      allocations += Bench::Allocations() - before;
      ++playing;
    }
  }
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  shown += player.framesShown();
  const double movieSeconds = static_cast<double>(frames) / 30.0;
  state.counters["core_pct"] = benchmark::Counter(100.0 * cpu / movieSeconds);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(playing > 0 ? playing : 1));
  state.counters["shown/frame"] = benchmark::Counter(static_cast<double>(shown) / static_cast<double>(frames));
  player.Stop();
  Engine::Shutdown();
  Engine::ResetCoreForTests();
}
BENCHMARK(BM_PlayPortraitMovieAt30Fps)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace

BENCHMARK_MAIN();

// The input manager's frame: 10 finger slots, 10 touches, two detectors of each
// kind. Moving: every touch slides each frame (drag, scale, rotation and touch
// detectors raise events). Still: the touches stay put and no event is raised,
// so the frame allocates nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "input/io/InputManager.h"
#include "input/io/SwipeScaleRotation.h"
#include "input/io/TapHoldDrag.h"

namespace {

using namespace Tarvo::Framework::IO;

std::shared_ptr<Engine::ManualClock> Setup() {
  Engine::ResetCoreForTests();
  Engine::Input::Reset();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  Engine::SceneObject& o = *Engine::SceneObject::Create("input");
  o.SetActive(false);
  o.AddComponent<InputManager>().MaxTouchesToProcess = 10;
  o.SetActive(true);
  for (int i = 0; i < 2; ++i) {
    InputManager::Add(std::make_shared<TapGestureDetector>());
    InputManager::Add(std::make_shared<TapGestureDetectorOrvel>());
    InputManager::Add(std::make_shared<HoldGestureDetector>());
    InputManager::Add(std::make_shared<DragGestureDetector>());
    InputManager::Add(std::make_shared<SwipeGestureDetector>());
    InputManager::Add(std::make_shared<ScaleGestureDetector>());
    InputManager::Add(std::make_shared<RotationGestureDetector>());
    InputManager::Add(std::make_shared<TouchGestureDetector>());
  }
  if (InputManager::Instance() == nullptr) std::abort();
  return clock;
}

void Frame(Engine::ManualClock& clock) {
  clock.Advance(1.0 / 60);
  Engine::Frame();
  Engine::Input::EndFrame();
}

void BM_InputFrameMoving(benchmark::State& state) {
  auto clock = Setup();
  auto drag = std::make_shared<DragGestureDetector>();
  int drags = 0;
  drag->Drag.Add([&](GestureDetector*, const DragGestureEventArgs&) { ++drags; });
  InputManager::Add(drag);
  // A cycle of 30 frames: the ten fingers slide, lift at its end and land again.
  int n = 0;
  for (auto _ : state) {
    const int phase = n++ % 30;
    for (int f = 0; f < 10; ++f) {
      const Engine::Vector2 at(50.0f * f + phase * 4.0f, 100 + f * 3.0f + phase * 2.0f);
      if (phase == 0) Engine::Input::TouchDown(f, at);
      else if (phase == 29) Engine::Input::TouchUp(f, at);
      else Engine::Input::TouchMove(f, at);
    }
    Frame(*clock);
  }
  state.counters["drags"] = drags;
  Engine::ResetCoreForTests();
}
BENCHMARK(BM_InputFrameMoving)->Unit(benchmark::kMicrosecond);

void BM_InputFrameStill(benchmark::State& state) {
  auto clock = Setup();
  for (int f = 0; f < 10; ++f) Engine::Input::TouchDown(f, {50.0f * f, 100});
  for (int i = 0; i < 90; ++i) Frame(*clock);  // past every time limit: quiet from now on
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) Frame(*clock);
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before);
  Engine::ResetCoreForTests();
}
BENCHMARK(BM_InputFrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Eight on-screen controls (four buttons, four sticks) with the input manager and
// ten fingers moving over them: one frame, the manager's touch refresh included.
// "allocs" is per frame, warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "input/io/InputManager.h"
#include "input/io/JoyControls.h"

namespace {

using namespace Tarvo::Framework::IO;

void BM_EightControlsTenFingers(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  Engine::ResetCoreForTests();
  Engine::Input::Reset();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  Engine::SceneObject& io = *Engine::SceneObject::Create("input");
  io.SetActive(false);
  io.AddComponent<InputManager>().MaxTouchesToProcess = 10;
  io.SetActive(true);
  std::vector<JoyButton*> buttons;
  std::vector<JoyStick*> sticks;
  for (int i = 0; i < 4; ++i) {
    buttons.push_back(&Engine::SceneObject::Create("button")->AddComponent<JoyButton>());
    buttons.back()->Position = Engine::Rect(static_cast<float>(i) * 120, 0, 100, 100);
    sticks.push_back(&Engine::SceneObject::Create("stick")->AddComponent<JoyStick>());
    sticks.back()->Position = Engine::Rect(static_cast<float>(i) * 120, 200, 100, 100);
  }
  auto frame = [&] {
    clock->Advance(1.0 / 60.0);
    Engine::Frame();
    Engine::Input::EndFrame();
  };
  frame();
  for (int f = 0; f < 10; ++f) Engine::Input::TouchDown(f, {static_cast<float>(f) * 48 + 10, f % 2 == 0 ? 50.0f : 250.0f});
  frame();
  int tick = 0;
  for (int i = 0; i < 120; ++i) {
    for (int f = 0; f < 10; ++f) Engine::Input::TouchMove(f, {static_cast<float>(f) * 48 + 10 + static_cast<float>(i % 7), f % 2 == 0 ? 50.0f : 250.0f});
    frame();
  }
  const long long before = Bench::Allocations();
  for (auto _ : state) {
    ++tick;
    for (int f = 0; f < 10; ++f) {
      Engine::Input::TouchMove(f, {static_cast<float>(f) * 48 + 10 + static_cast<float>(tick % 7), f % 2 == 0 ? 50.0f : 250.0f});
    }
    frame();
  }
  int held = 0;
  for (auto* b : buttons) held += b->IsDown();
  for (auto* st : sticks) held += st->IsDetecting();
  state.counters["held"] = held;  // controls holding a finger
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EightControlsTenFingers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

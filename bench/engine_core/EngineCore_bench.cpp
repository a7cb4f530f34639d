// Frame-loop costs: one frame over 10,000 components with an empty step, one
// routine resume, and the heap allocations of an idle frame (counted by
// the shared allocation counter). Goals: at most 10 ns per
// component step, at most 50 ns per resume, no allocation in an idle frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using namespace Engine;

class EmptyStep : public Component {
 protected:
  void Update() override {}
};

class Waiter : public Component {
 public:
  Routine Loop() {
    for (;;) co_await NextFrame();
  }
  Routine Sleep() {
    for (;;) co_await WaitForSeconds(1e9f);
  }
};

std::shared_ptr<ManualClock> Fresh() {
  ResetCoreForTests();
  auto clock = std::make_shared<ManualClock>();
  Time::SetClock(clock);
  return clock;
}

void BM_FrameOver10000Components(benchmark::State& state) {
  auto clock = Fresh();
  constexpr int kComponents = 10000;
  for (int i = 0; i < kComponents / 10; ++i) {
    auto o = SceneObject::Create("o");
    for (int k = 0; k < 10; ++k) o->AddComponent<EmptyStep>();
  }
  clock->Advance(0.016);
  Frame();  // start hooks
  for (auto _ : state) {
    clock->Advance(0.016);
    Frame();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kComponents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetCoreForTests();
}
BENCHMARK(BM_FrameOver10000Components)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
  auto clock = Fresh();
  constexpr int kRoutines = 1000;
  auto o = SceneObject::Create("o");
  auto& w = o->AddComponent<Waiter>();
  for (int i = 0; i < kRoutines; ++i) w.StartRoutine(w.Loop());
  Frame();
  // Frame overhead without routines is tiny next to 1,000 resumes.
  for (auto _ : state) {
    clock->Advance(0.016);
    Frame();
  }
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetCoreForTests();
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameAllocations(benchmark::State& state) {
  auto clock = Fresh();
  for (int i = 0; i < 100; ++i) {
    auto o = SceneObject::Create("o");
    o->AddComponent<EmptyStep>();
    auto& w = o->AddComponent<Waiter>();
    w.StartRoutine(w.Loop());
    w.StartRoutine(w.Sleep());
  }
  for (int i = 0; i < 3; ++i) {
    clock->Advance(0.016);
    Frame();
  }
  std::int64_t counted = 0;
  for (auto _ : state) {
    clock->Advance(0.016);
    const std::int64_t before = Bench::Allocations();
    Frame();
    counted += Bench::Allocations() - before;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
  ResetCoreForTests();
}
BENCHMARK(BM_IdleFrameAllocations);

// Switching a warm object off and on again (what an object pool does on every
// take and return) reuses the engine's scratch lists: no allocation.
void BM_SetActiveToggleAllocations(benchmark::State& state) {
  auto clock = Fresh();
  auto parent = SceneObject::Create("pooled");
  for (int i = 0; i < 4; ++i) {
    auto child = SceneObject::Create("child", parent.Get());
    child->AddComponent<EmptyStep>();
  }
  parent->AddComponent<EmptyStep>();
  for (int i = 0; i < 3; ++i) {
    parent->SetActive(false);
    parent->SetActive(true);
  }
  std::int64_t counted = 0;
  for (auto _ : state) {
    const std::int64_t before = Bench::Allocations();
    parent->SetActive(false);
    parent->SetActive(true);
    counted += Bench::Allocations() - before;
  }
  state.counters["allocations_per_toggle"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
  ResetCoreForTests();
}
BENCHMARK(BM_SetActiveToggleAllocations);

}  // namespace

BENCHMARK_MAIN();

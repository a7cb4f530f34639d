// Physics and visibility at scale: 1,000 falling boxes (moving, then asleep),
// masked ray casts among 1,000 colliders, and the visibility pass of 1,000
// renderers for two cameras.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace {

using Engine::Vector3;

void Fresh() {
  Engine::ResetCoreForTests();
  Engine::Physics::ResetForTests();
  Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
}

// A 10 x 10 x 10 block of boxes over a floor, a little apart.
void Boxes() {
  auto& floor = Engine::SceneObject::Create("floor")->AddComponent<Engine::BoxCollider>();
  floor.SetSize(Vector3(100, 1, 100));
  floor.transform().SetPosition(Vector3(0, -0.5f, 0));
  for (int i = 0; i < 1000; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("box");
    o.transform().SetPosition(Vector3((i % 10) * 1.5f, 1 + (i / 100) * 1.5f, ((i / 10) % 10) * 1.5f));
    o.AddComponent<Engine::BoxCollider>();
    o.AddComponent<Engine::Rigidbody>();
  }
}

void BM_FallingBoxesStep(benchmark::State& state) {
  Fresh();
  Boxes();
  Engine::Physics::Simulate(0.02f);
  for (auto _ : state) {
    state.PauseTiming();
    // Keep them moving: restart the fall when they came to rest.
    static int steps = 0;
    if (++steps % 40 == 0) {
      Fresh();
      Boxes();
      Engine::Physics::Simulate(0.02f);
    }
    state.ResumeTiming();
    Engine::Physics::Simulate(0.02f);
  }
  Fresh();
}
BENCHMARK(BM_FallingBoxesStep)->Unit(benchmark::kMillisecond);

void BM_SleepingBoxesStep(benchmark::State& state) {
  Fresh();
  Boxes();
  for (int i = 0; i < 1500; ++i) Engine::Physics::Simulate(0.02f);  // 30 s: all asleep
  int awake = 0;
  for (Engine::Rigidbody* b : Engine::FindObjectsOfType<Engine::Rigidbody>()) {
    awake += b->IsSleeping() ? 0 : 1;
  }
  state.counters["awake"] = awake;
  for (auto _ : state) Engine::Physics::Simulate(0.02f);
  Fresh();
}
BENCHMARK(BM_SleepingBoxesStep)->Unit(benchmark::kMicrosecond);

void BM_MaskedRaycasts(benchmark::State& state) {
  Fresh();
  // 1,000 static colliders on a 32 x 32 grid, every other one on layer 8.
  for (int i = 0; i < 1000; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("c");
    o.SetLayer(i % 2 == 0 ? 0 : 8);
    o.transform().SetPosition(Vector3((i % 32) * 3.0f, 0, (i / 32) * 3.0f));
    if (i % 3 == 0) o.AddComponent<Engine::SphereCollider>();
    else o.AddComponent<Engine::BoxCollider>();
  }
  Engine::RaycastHit hit;
  Engine::Physics::Raycast(Engine::Ray(Vector3(0, 10, 0), Vector3(0, -1, 0)), hit);  // warm
  const std::int64_t before = Bench::Allocations();
  int n = 0, hits = 0;
  for (auto _ : state) {
    const float x = static_cast<float>(n % 96), z = static_cast<float>((n / 96) % 96);
    ++n;
    hits += Engine::Physics::Raycast(Engine::Ray(Vector3(x, 10, z), Vector3(0.1f, -1, 0.05f)), hit, 50, ~(1 << 8)) ? 1 : 0;
  }
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before);
  state.counters["hits"] = hits;
  state.SetItemsProcessed(state.iterations());
  Fresh();
}
BENCHMARK(BM_MaskedRaycasts);

void BM_VisibilityTwoCameras(benchmark::State& state) {
  Fresh();
  Engine::Display::SetSize(540, 960);
  for (int c = 0; c < 2; ++c) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("camera");
    o.transform().SetPosition(Vector3(c * 20.0f, 0, -20));
    o.AddComponent<Engine::Camera>();
  }
  for (int i = 0; i < 1000; ++i) {
    auto& r = Engine::SceneObject::Create("r")->AddComponent<Engine::Renderer>();
    r.SetLocalBounds(Engine::Bounds(Vector3(), Vector3(1, 1, 1)));
    r.transform().SetPosition(Vector3((i % 40) * 2.0f - 20, ((i / 40) % 25) * 2.0f - 25, 10));
  }
  Engine::Camera::RenderAll();
  for (auto _ : state) Engine::Camera::RenderAll();
  Fresh();
}
BENCHMARK(BM_VisibilityTwoCameras)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Camera shake and damage zones at scale: a shake broadcast each frame to eight
// cameras with their pre- and post-render notices, the same cameras idle, and a
// damage zone with 100 colliders inside, one fixed step each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/BaseReset.h"
#include "base/components/EventManager.h"
#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "input/InputReset.h"
#include "input/shake/CameraShake.h"
#include "input/triggers/DamageTrigger.h"

namespace {

using Engine::Vector3;
using Tarvo::Framework::CameraShake;
using Tarvo::Framework::CameraShakeParams;

std::shared_ptr<Engine::ManualClock> Fresh() {
  Engine::ResetCoreForTests();
  Engine::Physics::ResetForTests();
  Tarvo::Framework::ResetBaseForTests();
  Tarvo::Framework::ResetInputForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  return clock;
}

void Cameras(int count, bool withShake) {
  for (int i = 0; i < count; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("camera " + std::to_string(i));
    o.transform().SetPosition(Vector3(static_cast<float>(i), 2, -10));
    o.AddComponent<Engine::Camera>();
    if (withShake) o.AddComponent<CameraShake>();
  }
}

// One frame: a broadcast to every camera, then the whole frame (steps, renders).
void BM_ShakeBroadcastEightCameras(benchmark::State& state) {
  auto clock = Fresh();
  Cameras(8, true);
  auto request = std::make_shared<CameraShakeParams>();
  request->Duration = 1e6f;
  clock->Advance(1.0 / 60);
  Engine::Frame();
  CameraShake::RaiseShakeAll(nullptr, request, Vector3());
  clock->Advance(1.0 / 60);
  Engine::Frame();
  const std::int64_t before = Bench::Allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    CameraShake::RaiseShakeAll(nullptr, request, Vector3());
    clock->Advance(1.0 / 60);
    Engine::Frame();
    ++frames;
  }
  state.counters["allocations/frame"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames);
  Fresh();
}
BENCHMARK(BM_ShakeBroadcastEightCameras);

// The same frame with eight idle receivers, and with none: the difference is
// what idle receivers cost.
void BM_FrameEightCameras(benchmark::State& state) {
  auto clock = Fresh();
  Cameras(8, state.range(0) != 0);
  for (int i = 0; i < 3; ++i) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  const std::int64_t before = Bench::Allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
    ++frames;
  }
  state.counters["allocations/frame"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames);
  Fresh();
}
BENCHMARK(BM_FrameEightCameras)->Arg(0)->Arg(1)->ArgName("idleReceivers");

// A damage zone with 100 colliders inside: one fixed step (the walk that hits
// each, the physics step with its 100 stays) against the same scene without it
// (0) and with a plain trigger that takes the 100 stays and does nothing (2):
// the zone's own work is its figure less the plain trigger's.
void BM_DamageTriggerHundredColliders(benchmark::State& state) {
  auto clock = Fresh();
  const bool withZone = state.range(0) == 1;
  Engine::Time::SetFixedDeltaTime(0.02f);
  auto& box = Engine::SceneObject::Create("zone")->AddComponent<Engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize(Vector3(30, 30, 30));
  if (state.range(0) == 2) box.gameObject().AddComponent<Tarvo::Framework::Triggers::Trigger>().Tags.clear();
  auto* zone = withZone ? &box.gameObject().AddComponent<Tarvo::Framework::Triggers::DamageTrigger>() : nullptr;
  if (zone != nullptr) {
    zone->Tags.clear();
    zone->Interval = 0.019f;  // every collider is hit at every step
  }
  std::int64_t hits = 0;
  for (int i = 0; i < 100; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("body");
    o.transform().SetPosition(Vector3(static_cast<float>(i % 10) * 2 - 9, static_cast<float>(i / 10) * 2 - 9, 0));
    auto& body = o.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    o.AddComponent<Engine::SphereCollider>().SetRadius(0.4f);
    o.AddComponent<Tarvo::Framework::EventManager>().Hit.Add(
        [&hits](Engine::Object*, const Tarvo::Framework::HitEventArgs&) { ++hits; });
  }
  for (int i = 0; i < 3; ++i) {
    clock->Advance(0.02);
    Engine::Frame();
  }
  hits = 0;
  const std::int64_t before = Bench::Allocations();
  std::int64_t steps = 0;
  for (auto _ : state) {
    clock->Advance(0.02);
    Engine::Frame();
    ++steps;
  }
  state.counters["hits/step"] = static_cast<double>(hits) / static_cast<double>(steps);
  state.counters["inside"] = zone != nullptr ? zone->Count() : 0;
  state.counters["allocations/step"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(steps);
  Fresh();
}
BENCHMARK(BM_DamageTriggerHundredColliders)->Arg(0)->Arg(1)->Arg(2)->ArgName("zone");

}  // namespace
BENCHMARK_MAIN();

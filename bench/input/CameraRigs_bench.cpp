// The camera rigs' frames: each rig placing its camera behind four limit planes
// while its target moves, and the isometric cursor step with its pointer ray
// among 1,000 colliders. The same scene with no rig is the frame's own cost, so
// a rig's placement is its figure less that one. Allocations are counted over
// the timed frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "input/cameras/CameraLimit.h"
#include "input/cameras/FollowCamera.h"
#include "input/cameras/IsometricCamera.h"
#include "input/cameras/OrbitCamera.h"
#include "input/cameras/TPSCamera.h"

namespace {

using Engine::Vector3;
using namespace Tarvo::Framework;

struct Scene {
  std::shared_ptr<Engine::ManualClock> clock;
  Engine::Transform* target = nullptr;
  Engine::SceneObject* rig = nullptr;
};

Scene Fresh() {
  Engine::ResetCoreForTests();
  Engine::Physics::ResetForTests();
  Engine::Input::Reset();
  Engine::Display::SetSize(540, 960);
  Engine::Input::SetMousePosition({270, 480});
  Scene s;
  s.clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(s.clock);
  s.target = &Engine::SceneObject::Create("target")->transform();
  s.rig = Engine::SceneObject::Create("rig").Get();
  s.rig->SetActive(false);
  s.rig->AddComponent<Engine::Camera>();
  // Four planes far enough not to bind: every placement checks all four.
  auto& limit = s.rig->AddComponent<CameraLimitPlane>();
  const Vector3 facing[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& f : facing) {
    Engine::SceneObject& p = *Engine::SceneObject::Create("plane");
    p.transform().SetPosition(-f * 100.0f);
    p.transform().SetForward(f);
    limit.Limits->emplace_back(&p.AddComponent<LimitPlane>());
  }
  return s;
}

template <class Rig>
void RunRig(benchmark::State& state, Scene& s) {
  s.rig->SetActive(true);
  auto frame = [&](int n) {
    s.target->SetPosition(Vector3(std::sin(n * 0.01f) * 5, 0, std::cos(n * 0.01f) * 5));
    s.clock->Advance(1.0 / 60);
    Engine::Frame();
    Engine::Input::EndFrame();
  };
  for (int i = 0; i < 10; ++i) frame(i);
  const std::int64_t before = Bench::Allocations();
  int n = 10;
  for (auto _ : state) frame(n++);
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before);
  Engine::ResetCoreForTests();
}

// The scene without a rig: the target moves, the camera stands.
void BM_NoRigFrame(benchmark::State& state) {
  Scene s = Fresh();
  RunRig<Engine::Camera>(state, s);
}
BENCHMARK(BM_NoRigFrame);

void BM_OrbitFrame(benchmark::State& state) {
  Scene s = Fresh();
  s.rig->AddComponent<OrbitCamera>().Target = Engine::Ref<Engine::Transform>(s.target);
  RunRig<OrbitCamera>(state, s);
}
BENCHMARK(BM_OrbitFrame);

void BM_FollowFrame(benchmark::State& state) {
  Scene s = Fresh();
  s.rig->AddComponent<FollowCamera>().Target = Engine::Ref<Engine::Transform>(s.target);
  RunRig<FollowCamera>(state, s);
}
BENCHMARK(BM_FollowFrame);

void BM_IsometricFrame(benchmark::State& state) {
  Scene s = Fresh();
  s.rig->AddComponent<IsometricCamera>().Target = Engine::Ref<Engine::Transform>(s.target);
  RunRig<IsometricCamera>(state, s);
}
BENCHMARK(BM_IsometricFrame);

void BM_TPSFrame(benchmark::State& state) {
  Scene s = Fresh();
  s.rig->AddComponent<TPSCamera>().Modes.front()->Target = Engine::Ref<Engine::Transform>(s.target);
  RunRig<TPSCamera>(state, s);
}
BENCHMARK(BM_TPSFrame);

// The isometric frame with its pointer ray cast among 1,000 colliders.
void BM_IsometricCursorAmong1000Colliders(benchmark::State& state) {
  Scene s = Fresh();
  for (int i = 0; i < 1000; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("c");
    o.transform().SetPosition(Vector3((i % 32) * 2.0f - 32, 0, (i / 32) * 2.0f - 32));
    o.AddComponent<Engine::BoxCollider>();
  }
  auto& iso = s.rig->AddComponent<IsometricCamera>();
  iso.Target = Engine::Ref<Engine::Transform>(s.target);
  iso.WorldRayastLayerMask = -1;
  RunRig<IsometricCamera>(state, s);
}
BENCHMARK(BM_IsometricCursorAmong1000Colliders);

}  // namespace

BENCHMARK_MAIN();

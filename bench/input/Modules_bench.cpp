// Scene modules at scale: one scene with 1,000 each of Rotator, SyncPosition,
// UVShift, TextureSheetAnimation and LightAnimator, one whole frame each
// iteration; and the same frame with 1,000 idle chassis and 5,000 disabled
// modules, which should cost nothing over an empty frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/BaseReset.h"
#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "input/InputReset.h"
#include "input/modules/PuncturableParts.h"
#include "input/modules/RenderModules.h"
#include "input/modules/TransformModules.h"

namespace {

using Engine::Vector3;
namespace M = Tarvo::Framework::Modules;

std::shared_ptr<Engine::ManualClock> Fresh() {
  Engine::ResetCoreForTests();
  Engine::Physics::ResetForTests();
  Tarvo::Framework::ResetBaseForTests();
  Tarvo::Framework::ResetInputForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  return clock;
}

// 1,000 of each module; `enabled` false leaves them all disabled.
void Modules(bool enabled) {
  Engine::SceneObject& target = *Engine::SceneObject::Create("target");
  for (int i = 0; i < 1000; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("module " + std::to_string(i));
    o.SetActive(false);
    o.transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
    auto& rotator = o.AddComponent<M::Rotator>();
    rotator.EulerAngles = Vector3(0, 90, 0);
    rotator.Speed = 1;
    o.AddComponent<M::SyncPosition>().Target = &target.transform();
    auto& renderer = o.AddComponent<Engine::Renderer>();
    renderer.SetSharedMaterial(std::make_shared<Engine::Material>("m"));
    auto& shift = o.AddComponent<M::UVShift>();
    shift.Speed = Engine::Vector2(0.1f, 0.2f);
    auto& sheet = o.AddComponent<M::TextureSheetAnimation>();
    sheet.Renderers = {&renderer};
    sheet.Loop = true;
    o.AddComponent<Engine::Light>();
    auto& light = o.AddComponent<M::LightAnimator>();
    light.Range = Engine::AnimationCurve::Linear(0, 1, 1, 5);
    light.Intencity = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    o.SetActive(true);
    if (enabled) continue;
    for (Engine::Component* c : std::initializer_list<Engine::Component*>{&rotator, &shift, &sheet, &light}) c->SetEnabled(false);
    o.GetComponent<M::SyncPosition>()->SetEnabled(false);
  }
}

void IdleChassis() {
  for (int i = 0; i < 1000; ++i) Engine::SceneObject::Create("chassis")->AddComponent<M::Vehicles::PuncturableChassis>();
}

void RunFrames(benchmark::State& state, const std::shared_ptr<Engine::ManualClock>& clock) {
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
}

void BM_FiveThousandModules(benchmark::State& state) {
  auto clock = Fresh();
  Modules(true);
  RunFrames(state, clock);
  Fresh();
}
BENCHMARK(BM_FiveThousandModules)->Unit(benchmark::kMicrosecond);

// 0: an empty frame; 1: 1,000 idle chassis and the 5,000 modules disabled.
void BM_IdleFrame(benchmark::State& state) {
  auto clock = Fresh();
  if (state.range(0) != 0) {
    Modules(false);
    IdleChassis();
  }
  RunFrames(state, clock);
  Fresh();
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(1)->ArgName("idleModules")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

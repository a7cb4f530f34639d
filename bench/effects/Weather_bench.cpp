// Weather and water at scale: 10,000 live rain particles stepped and turned into
// camera-facing quads; three live 200-column splashes at 8 passes with a
// 160-column strip; 100 ropes of 10 sections; the screen drops' GUI pass on
// 1920 x 1080. Counters report allocations per iteration of the warm path.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "base/BaseReset.h"
#include "bench/common/AllocationCounter.h"
#include "effects/dynamics/SwingRope.h"
#include "effects/effects/RainScreen.h"
#include "effects/effects/Water2D.h"
#include "effects/effects/Water2DRenderer.h"
#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiBackend.h"
#include "engine/gui/GuiPasses.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Texture.h"

namespace {

using Engine::Vector3;

std::shared_ptr<Engine::ManualClock> Fresh() {
  Engine::ResetCoreForTests();
  Tarvo::Framework::ResetBaseForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  return clock;
}

// A full pool: 10,000 particles that live long enough never to leave.
Engine::ParticleSystem& Rain() {
  auto& rain = Engine::SceneObject::Create("rain")->AddComponent<Engine::ParticleSystem>();
  rain.main.maxParticles = 10000;
  rain.main.startLifetime = 1e6f;
  rain.main.gravityModifier = 1;
  rain.shape.enabled = true;
  rain.shape.scale = Vector3(20, 0, 5);
  rain.emission.rateOverTime = 600;
  rain.Emit(10000);
  return rain;
}

void BM_RainParticlesStep(benchmark::State& state) {
  Fresh();
  Engine::ParticleSystem& rain = Rain();
  rain.Play();
  rain.Simulate(1.0f / 60);
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) rain.Simulate(1.0f / 60);
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["particles"] = rain.particleCount();
  Fresh();
}
BENCHMARK(BM_RainParticlesStep)->Unit(benchmark::kMicrosecond);

void BM_RainParticleQuads(benchmark::State& state) {
  Fresh();
  Engine::ParticleSystem& rain = Rain();
  std::vector<Vector3> quads;
  rain.BuildQuads(Vector3::right, Vector3::up, quads);
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    rain.BuildQuads(Vector3::right, Vector3::up, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  Fresh();
}
BENCHMARK(BM_RainParticleQuads)->Unit(benchmark::kMicrosecond);

// Steps of 1/60 s: each frame steps the water once.
void BM_WaterThreeSplashesAndStrip(benchmark::State& state) {
  auto clock = Fresh();
  Engine::SceneObject& co = *Engine::SceneObject::Create("camera");
  co.transform().SetPosition(Vector3(0, 0, -10));
  co.AddComponent<Engine::Camera>().Orthographic = true;
  co.SetTag("MainCamera");
  Engine::SceneObject& wo = *Engine::SceneObject::Create("water");
  auto& water = wo.AddComponent<Tarvo::Framework::Effects::Water2D>();
  water.SplashDuration = 1e6f;
  Engine::SceneObject& so = *Engine::SceneObject::Create("strip");
  so.SetActive(false);
  so.AddComponent<Engine::MeshRenderer>();
  auto& strip = so.AddComponent<Tarvo::Framework::Effects::Water2DRenderer>();
  strip.Water = Engine::Ref<Tarvo::Framework::Effects::Water2D>(water);
  so.SetActive(true);
  clock->Advance(1.0 / 60);
  Engine::Frame();
  for (float x : {-30.0f, 0.0f, 30.0f}) water.MakeSplash(x, -2);
  for (int i = 0; i < 3; ++i) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  int live = 0;
  for (const auto& s : water.Splashes()) live += s.IsEnable() ? 1 : 0;
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["live_splashes"] = live;
  Fresh();
}
BENCHMARK(BM_WaterThreeSplashesAndStrip)->Unit(benchmark::kMicrosecond);

void BM_HundredRopes(benchmark::State& state) {
  auto clock = Fresh();
  for (int i = 0; i < 100; ++i) {
    Engine::SceneObject& top = *Engine::SceneObject::Create("top");
    top.transform().SetPosition(Vector3(static_cast<float>(i), 10, 0));
    Engine::SceneObject& o = *Engine::SceneObject::Create("rope");
    o.SetActive(false);
    o.AddComponent<Engine::LineRenderer>();
    auto& rope = o.AddComponent<Tarvo::Framework::Dynamics::SwingRope>();
    rope.TopConnected = Engine::Ref<Engine::Transform>(top.transform());
    rope.RopeLength = 10;
    rope.SectionLength = 1;
    Tarvo::Framework::Dynamics::SwingRope::RopeWave wave;
    wave.SetDefault();
    wave.NodeIndex = 1;
    wave.Speed = 1;
    wave.Direction = Engine::Vector2(1, 0);
    rope.Waves = {wave};
    o.SetActive(true);
  }
  clock->Advance(1.0 / 60);
  Engine::Frame();
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  Fresh();
}
BENCHMARK(BM_HundredRopes)->Unit(benchmark::kMicrosecond);

// Takes the draws and forgets them.
class NullGui final : public Engine::GUI::GuiBackend {
 public:
  void Draw(const Engine::GUI::DrawCall&) override { ++draws; }
  std::span<const Engine::GUI::Event> Events() override { return {}; }
  Engine::Vector2 ScreenSize() const override { return {1920, 1080}; }
  long draws = 0;
};

void BM_DropsGuiPass1080p(benchmark::State& state) {
  auto clock = Fresh();
  Engine::Display::SetSize(1920, 1080);
  NullGui gui;
  Engine::GUI::GuiBackend::SetCurrent(&gui);
  Engine::GUI::GuiPasses passes;
  Engine::GUI::GUI::ResetForTests();
  Engine::SceneObject& o = *Engine::SceneObject::Create("drops");
  o.SetActive(false);
  auto& drops = o.AddComponent<Tarvo::Framework::Effects::RainScreen>();
  drops.RainTexture = std::make_shared<Engine::UI::Texture2D>(8, 8);
  drops.UseRotation = true;
  drops.Rotation = 15;
  o.SetActive(true);
  clock->Advance(1.0 / 60);
  Engine::Frame();
  const long first = gui.draws;
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["tiles"] = static_cast<double>(first);
  Engine::GUI::GuiBackend::SetCurrent(nullptr);
  Fresh();
  Engine::GUI::GUI::ResetForTests();
}
BENCHMARK(BM_DropsGuiPass1080p)->Unit(benchmark::kMicrosecond);

}  // namespace


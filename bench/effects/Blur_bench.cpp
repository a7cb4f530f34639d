// The radial blur in the window: a 540 x 960 offscreen window whose camera sees a
// few boxes, with the blur held on; one frame draws the scene on the CPU, reads it
// back, blurs it and shows it. The frame without the effect and the blur pass
// alone are measured beside it.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/BaseReset.h"
#include "effects/effects/RadialBlur.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Vector3;

void Scene(bool blurred, benchmark::State& state) {
  Engine::ResetCoreForTests();
  Tarvo::Framework::ResetBaseForTests();
  Engine::Graphics::ResetForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  if (!backend) {
    state.SkipWithError("no SDL");
    return;
  }
  Engine::SetBackend(backend.get());
  Engine::SceneObject& co = *Engine::SceneObject::Create("camera");
  co.SetActive(false);
  co.SetTag("MainCamera");
  co.transform().SetPosition(Vector3(0, 0, -10));
  auto& camera = co.AddComponent<Engine::Camera>();
  camera.clearFlags = Engine::CameraClearFlags::SolidColor;
  auto& effect = co.AddComponent<Tarvo::Framework::Effects::RadialBlurCameraEffect>();
  effect.BlurShader = Engine::Shader::Find("Hidden/RadialBlur");
  co.SetActive(true);
  for (int i = 0; i < 5; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("box");
    o.transform().SetPosition(Vector3(static_cast<float>(i) - 2, 0, 0));
    o.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Primitives::Cube());
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    material->SetColor(Engine::Color(0.2f * static_cast<float>(i), 0.5f, 0.8f, 1));
    o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
  }
  clock->Advance(1.0 / 60);
  Engine::Frame();
  if (blurred) effect.Blur(Vector3(0, 0, 5), 1e6f);
  clock->Advance(1.0 / 60);
  Engine::Frame();
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  state.counters["blurred"] = effect.enabled() ? 1 : 0;
  Engine::SetBackend(nullptr);
  backend.reset();
  Engine::ResetCoreForTests();
  Engine::Graphics::ResetForTests();
}

void BM_WindowFrameRadialBlur540x960(benchmark::State& state) { Scene(true, state); }
BENCHMARK(BM_WindowFrameRadialBlur540x960)->Unit(benchmark::kMillisecond);

void BM_WindowFramePlain540x960(benchmark::State& state) { Scene(false, state); }
BENCHMARK(BM_WindowFramePlain540x960)->Unit(benchmark::kMillisecond);

// The blur pass alone on a 540 x 960 picture, as the window's frame runs it.
void BM_RadialBlurPass540x960(benchmark::State& state) {
  Engine::Image source, out;
  source.width = 540;
  source.height = 960;
  source.rgba.resize(540u * 960u * 4u);
  for (std::size_t i = 0; i < source.rgba.size(); ++i) source.rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
  Engine::Graphics::RadialBlur(source, out, Engine::Vector4(0.45f, 1.5f, 0.7f, 0.6f));
  for (auto _ : state) {
    Engine::Graphics::RadialBlur(source, out, Engine::Vector4(0.45f, 1.5f, 0.7f, 0.6f));
    benchmark::DoNotOptimize(out.rgba.data());
  }
}
BENCHMARK(BM_RadialBlurPass540x960)->Unit(benchmark::kMillisecond);

}  // namespace

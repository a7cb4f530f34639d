// Beams and batching at scale: 100 random beams 20 units long at Resolution 5
// (a frame, reshaped every 0.1 s and gliding between); a batch of 30 members of a
// 500-vertex mesh with normals and tangents re-baked after one member moved, and
// frames of 20 such batches standing still. Counters report allocations per
// iteration of the warm path.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/BaseReset.h"
#include "bench/common/AllocationCounter.h"
#include "effects/effects/BatchRender.h"
#include "effects/effects/Beam.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using Engine::Vector3;
using Engine::Vector4;
namespace Effects = Tarvo::Framework::Effects;

std::shared_ptr<Engine::ManualClock> Fresh() {
  Engine::ResetCoreForTests();
  Tarvo::Framework::ResetBaseForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  return clock;
}

void BM_HundredBeams(benchmark::State& state) {
  auto clock = Fresh();
  Engine::SceneObject& co = *Engine::SceneObject::Create("camera");
  co.SetTag("MainCamera");
  co.AddComponent<Engine::Camera>();
  for (int i = 0; i < 100; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("beam");
    o.transform().SetPosition(Vector3(static_cast<float>(i), 0, 5));
    o.AddComponent<Engine::LineRenderer>();
    auto& beam = o.AddComponent<Effects::RandomizeBeam>();
    beam.Length = 20;
    beam.Resolution = 5;
    beam.FadeIn = beam.FadeOut = 0.1f;
  }
  for (int i = 0; i < 10; ++i) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  Fresh();
}
BENCHMARK(BM_HundredBeams)->Unit(benchmark::kMicrosecond);

// A 500-vertex mesh (a 25 x 20 grid) with normals and tangents.
std::shared_ptr<Engine::Mesh> Grid() {
  auto m = std::make_shared<Engine::Mesh>();
  m->name = "grid";
  std::vector<Vector3> v;
  std::vector<std::int32_t> t;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 25; ++x) v.emplace_back(static_cast<float>(x) * 0.1f, static_cast<float>(y) * 0.1f, 0);
  }
  for (int y = 0; y + 1 < 20; ++y) {
    for (int x = 0; x + 1 < 25; ++x) {
      const int a = y * 25 + x;
      for (int i : {a, a + 25, a + 26, a, a + 26, a + 1}) t.push_back(i);
    }
  }
  m->SetVertices(v);
  m->SetNormals(std::vector<Vector3>(v.size(), Vector3(0, 0, -1)));
  m->SetTangents(std::vector<Vector4>(v.size(), Vector4(1, 0, 0, 1)));
  m->SetTriangles(t);
  return m;
}

std::vector<Effects::BatchRenderBehavior*> Batches(int batches) {
  Engine::SceneObject::Create("batches")->AddComponent<Effects::BatchRenderManager>();
  auto mesh = Grid();
  std::vector<Effects::BatchRenderBehavior*> members;
  for (int b = 0; b < batches; ++b) {
    auto material = std::make_shared<Engine::Material>();
    for (int i = 0; i < 30; ++i) {
      Engine::SceneObject& o = *Engine::SceneObject::Create("prop");
      o.SetActive(false);
      o.transform().SetPosition(Vector3(static_cast<float>(i), static_cast<float>(b), 0));
      o.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
      o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
      members.push_back(&o.AddComponent<Effects::BatchRenderBehavior>());
      o.SetActive(true);
    }
  }
  return members;
}

void BM_BatchReBakeAfterAMove(benchmark::State& state) {
  auto clock = Fresh();
  auto members = Batches(1);
  clock->Advance(1.0 / 60);
  Engine::Frame();
  Engine::Transform& moved = members[7]->transform();
  float x = 0;
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    moved.SetPosition(Vector3(x += 0.01f, 0, 0));
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["bakes"] = members[0]->Renderer()->Bakes();
  Fresh();
}
BENCHMARK(BM_BatchReBakeAfterAMove)->Unit(benchmark::kMicrosecond);

// The whole frame of 20 still batches: divide by 20 for one batch.
void BM_TwentyStillBatches(benchmark::State& state) {
  auto clock = Fresh();
  auto members = Batches(20);
  for (int i = 0; i < 3; ++i) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  const int bakes = members[0]->Renderer()->Bakes();
  const std::int64_t before = Bench::Allocations();
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  state.counters["allocations"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["new_bakes"] = members[0]->Renderer()->Bakes() - bakes;
  Fresh();
}
BENCHMARK(BM_TwentyStillBatches)->Unit(benchmark::kMicrosecond);

// An empty frame: what the frame itself costs, to take from the figures above.
void BM_EmptyFrame(benchmark::State& state) {
  auto clock = Fresh();
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    Engine::Frame();
  }
  Fresh();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace


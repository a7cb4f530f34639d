// Bullets and explosions at scale. BM_RaycastBullets: 1,000 ray-cast bullets in
// flight among 1,000 static box colliders, one frame of their steps (each casts
// along its step), the bullets taken from a warm pool and sent off again when they
// die. BM_ExplosionOver100Bodies: one explosion with cover checks over 100 bodies in
// range. "allocs" is per frame or per explosion, warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/components/EventManager.h"
#include "base/managers/CacheManager.h"
#include "bench/common/AllocationCounter.h"
#include "bench/gamekit/GamekitBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gamekit/dynamics/Explosion.h"
#include "gamekit/dynamics/ExplosionParams.h"
#include "gamekit/weapons/Bullet.h"

namespace {

using Engine::Vector3;
using namespace Tarvo::Framework;

using Bench::FreshCore;
using Bench::RunFrame;

void BM_RaycastBullets(benchmark::State& state) {
  FreshCore();
  // 1,000 static boxes on a grid, well apart, with hubs that take the hits.
  for (int i = 0; i < 1000; ++i) {
    Engine::SceneObject& box = *Engine::SceneObject::Create("box");
    box.transform().SetPosition(Vector3(static_cast<float>(i % 40) * 6 - 120, 0, static_cast<float>(i / 40) * 6 + 20));
    box.AddComponent<Engine::BoxCollider>();
    box.AddComponent<EventManager>();
  }
  Engine::Templates::Register("Ray", [](Engine::SceneObject& root) {
    root.AddComponent<Managers::CacheBehavior>();
    root.AddComponent<EventManager>();
    auto& b = root.AddComponent<Weapons::RaycastBullet>();
    b.LifeTime = 0;
  });
  Engine::SceneObject& group = *Engine::SceneObject::Create("pool");
  group.SetActive(false);
  auto& g = group.AddComponent<Managers::CacheGroup>();
  Managers::CacheObject pool;
  pool.Prefab = Engine::Templates::Prototype("Ray");
  pool.CacheSize = 1200;
  g.Caches.push_back(pool);
  group.SetActive(true);

  std::vector<Engine::Ref<Weapons::RaycastBullet>> live;
  int launched = 0;
  auto launch = [&] {
    const float x = static_cast<float>(launched % 200) * 1.2f - 120;
    const float y = static_cast<float>((launched / 200) % 5) * 0.3f - 0.6f;
    ++launched;
    Engine::SceneObject* o = Managers::CacheManager::Spawn(Engine::Templates::Prototype("Ray"), Vector3(x, y, 0),
                                                            Engine::Quaternion::identity, true);
    auto* b = o->GetComponent<Weapons::RaycastBullet>();
    b->Direction = Vector3(0, 0, 1);
    b->Speed = 60;
    b->Range = 200;
    b->StartJourney();
    return Engine::Ref<Weapons::RaycastBullet>(*b);
  };
  for (int i = 0; i < 1000; ++i) live.push_back(launch());
  auto frame = [&] {
    RunFrame();
    for (auto& b : live) {
      if (!b || b->IsDead()) b = launch();
    }
  };
  for (int i = 0; i < 300; ++i) frame();
  const long long before = Bench::Allocations();
  for (auto _ : state) frame();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastBullets)->Unit(benchmark::kMicrosecond);

void BM_ExplosionOver100Bodies(benchmark::State& state) {
  FreshCore();
  for (int i = 0; i < 100; ++i) {
    Engine::SceneObject& body = *Engine::SceneObject::Create("body");
    body.transform().SetPosition(Vector3(static_cast<float>(i % 10) - 4.5f, 0, static_cast<float>(i / 10) - 4.5f));
    body.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.4f, 0.4f, 0.4f));
    body.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    body.AddComponent<EventManager>();
  }
  Engine::SceneObject& boom = *Engine::SceneObject::Create("boom");
  boom.SetActive(false);
  boom.AddComponent<EventManager>();
  auto& params = boom.AddComponent<Dynamics::ExplosionParams>();
  params.Radius = 10;
  params.FalloffThickness = 5;
  params.Raycast = true;
  params.Force = 10;
  auto& explosion = boom.AddComponent<Dynamics::Explosion>();
  boom.SetActive(true);
  RunFrame();
  for (int i = 0; i < 20; ++i) explosion.ApplyExplosion();
  const long long before = Bench::Allocations();
  for (auto _ : state) explosion.ApplyExplosion();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExplosionOver100Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

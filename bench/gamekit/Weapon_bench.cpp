// 1,000 weapons in the engine's fixed step (0.02 s): a third firing through a
// launcher that only counts, a third idle, a third reloading over and over.
// BM_WeaponsFixedStep is one engine frame holding one fixed step; "allocs" is per
// step, warm (the shots make none either).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/gamekit/GamekitBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "gamekit/weapons/Weapon.h"

namespace {

using namespace Tarvo::Framework::Weapons;

long long gLaunched = 0;

class CountingWeapon : public Weapon {
 protected:
  std::vector<Bullet*> ShootStraightLineBullets(int count) override {
    gLaunched += count;
    return {};
  }
};

void BM_WeaponsFixedStep(benchmark::State& state) {
  Bench::FreshCore();
  Engine::Time::SetFixedDeltaTime(0.02f);
  std::vector<CountingWeapon*> reloading;
  for (int i = 0; i < 1000; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("weapon");
    o.SetTag("Enemy");
    o.SetActive(false);
    auto& w = o.AddComponent<CountingWeapon>();
    auto p = std::make_shared<WeaponProjectile>();
    p->FireInterval = 0.1f;
    p->InfinitAmmo = i % 3 == 0;
    p->ReloadTime = 0.5f;
    w.Projectiles = {p};
    o.SetActive(true);
    if (i % 3 == 0) w.StartFire();
    if (i % 3 == 2) reloading.push_back(&w);
  }
  auto step = [&] {
    for (CountingWeapon* w : reloading) {
      w->Projectiles[0]->SetClipAmmo(10);
      w->RequestReload();
    }
    Bench::RunFrame(0.02);
  };
  for (int i = 0; i < 200; ++i) step();
  gLaunched = 0;
  const long long before = Bench::Allocations();
  for (auto _ : state) step();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["shots"] = benchmark::Counter(static_cast<double>(gLaunched), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WeaponsFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

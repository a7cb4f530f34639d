// The actor manager's per-frame queries over 500 enemies, 100 of them dead:
// the alive count, a walk of the live ones and a sort by distance, and a random
// live pick.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/EventManager.h"
#include "base/Health.h"
#include "bench/common/AllocationCounter.h"
#include "bench/gamekit/GamekitBench.h"
#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "gamekit/game/ActorManager.h"

namespace {

using Tarvo::Game::Actor;
using Tarvo::Game::ActorManager;

class Enemy : public Actor {
 public:
  Tarvo::Game::ActorType ActorType() const override { return Tarvo::Game::ActorType::Enemy; }
};

std::unique_ptr<ActorManager> MakeScene() {
  Bench::FreshCore();
  Tarvo::Framework::Global::ResetForTests();
  ActorManager::ResetForTests();
  auto manager = std::make_unique<ActorManager>();
  Tarvo::Framework::Global::Register(manager.get());
  for (int i = 0; i < 500; ++i) {
    auto object = Engine::SceneObject::Create("enemy");
    object->SetActive(false);
    object->transform().SetPosition({static_cast<float>((i * 37) % 101), 0, static_cast<float>((i * 53) % 97)});
    object->AddComponent<Tarvo::Framework::EventManager>();
    object->AddComponent<Tarvo::Framework::Health>();
    object->AddComponent<Enemy>();
    object->SetActive(true);
  }
  Bench::RunFrame();
  int dead = 0;
  for (const auto& ref : ActorManager::Enemies()) {
    if (dead++ % 5 == 0) ref->Health()->SetCurrentHealth(0.0f);
  }
  return manager;
}

// range(0) 0: the player stands still (the order holds from frame to frame);
// 1: the player jumps between two corners, so every sort starts from the reverse order.
void BM_AliveCountWalkAndSort(benchmark::State& state) {
  auto manager = MakeScene();
  const bool jumping = state.range(0) != 0;
  Engine::Vector3 player(50, 0, 50);
  long long walkAllocs = 0;
  for (auto _ : state) {
    if (jumping) player = player.x == 0 ? Engine::Vector3(100, 0, 100) : Engine::Vector3(0, 0, 0);
    int count = ActorManager::EnemyAliveCount();
    const long long before = Bench::Allocations();
    float sum = 0;
    for (Actor* a : ActorManager::EnemiesAlive()) sum += a->Distance();
    walkAllocs += Bench::Allocations() - before;
    ActorManager::SortEnemies(player, true);
    benchmark::DoNotOptimize(count);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["alive"] = ActorManager::EnemyAliveCount();
  state.counters["walk_allocs"] = benchmark::Counter(static_cast<double>(walkAllocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AliveCountWalkAndSort)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RandomAliveEnemy(benchmark::State& state) {
  auto manager = MakeScene();
  const long long before = Bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(ActorManager::GetRandomAliveEnemy());
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RandomAliveEnemy)->Unit(benchmark::kMicrosecond);

}  // namespace

// The actor manager's per-frame queries over 500 enemies, 100 of them dead:
// the alive count, a walk of the live ones and a sort by distance, and a random
// live pick.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "bench/common/AllocationCounter.h"
#include "bench/gamekit/GamekitBench.h"
#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "gamekit/game/ActorManager.h"
#include "gamekit/game/WeaponTargetPicker.h"
#include "gamekit/weapons/Weapon.h"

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

class Hero : public Actor {
 public:
  Tarvo::Game::ActorType ActorType() const override { return Tarvo::Game::ActorType::Player; }
};

// The picker over 200 live enemies with 6 aim points each, all behind the
// muzzle: every frame walks every point and picks none.
void BM_TargetPickerNoneInRange(benchmark::State& state) {
  Bench::FreshCore();
  Tarvo::Framework::Global::ResetForTests();
  ActorManager::ResetForTests();
  ActorManager manager;
  Tarvo::Framework::Global::Register(&manager);
  auto hero = Engine::SceneObject::Create("hero");
  hero->AddComponent<Hero>();
  for (int i = 0; i < 200; ++i) {
    auto object = Engine::SceneObject::Create("enemy");
    object->SetActive(false);
    object->transform().SetPosition({static_cast<float>(i % 20), 0, -10.0f - static_cast<float>(i / 20)});
    object->AddComponent<Tarvo::Framework::EventManager>();
    object->AddComponent<Tarvo::Framework::Health>();
    auto& enemy = object->AddComponent<Enemy>();
    for (int k = 0; k < 6; ++k) {
      auto point = Engine::SceneObject::Create("aim", object.Get());
      point->transform().SetLocalPosition({0, 0.3f * static_cast<float>(k), 0});
      Actor::ActorTarget t;
      t.Target = Engine::Ref<Engine::Transform>(point->transform());
      enemy.Targets.push_back(t);
    }
    object->SetActive(true);
  }
  auto gunObject = Engine::SceneObject::Create("gun");
  gunObject->SetActive(false);
  auto& gun = gunObject->AddComponent<Tarvo::Framework::Weapons::Weapon>();
  gun.Projectiles = {std::make_shared<Tarvo::Framework::Weapons::WeaponProjectile>()};
  auto& picker = gunObject->AddComponent<Tarvo::Game::WeaponTargetPicker>();
  picker.Lerp = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  picker.AlwaysAsist = true;
  gunObject->SetActive(true);
  Bench::RunFrame();
  ActorManager::FindMainPlayer();
  const long long before = Bench::Allocations();
  for (auto _ : state) picker.Pick();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["picked"] = picker.Target() != nullptr ? 1 : 0;
}
BENCHMARK(BM_TargetPickerNoneInRange)->Unit(benchmark::kMicrosecond);

}  // namespace

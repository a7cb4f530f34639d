// The event hub's raise and the pool's take/return, warm: neither may allocate
// ("allocs" is per iteration; any allocation fails the run). A take/return
// switches the instance on and off through the engine; what that costs on its
// own is shown alongside ("engine_allocs"), for telling the two apart.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/components/CacheEventArgs.h"
#include "base/components/EventManager.h"
#include "base/managers/CacheManager.h"
#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace {

using Tarvo::Framework::CacheEventArgs;
using Tarvo::Framework::EventManager;
using namespace Tarvo::Framework::Managers;

class Listener : public Tarvo::Framework::StaticBehaviour {
 public:
  long long heard = 0;
  void OnDie(Engine::Object*, const Engine::EventArgs&) { ++heard; }
  void OnCached(Engine::Object*, const CacheEventArgs& e) { heard += e.CacheId(); }

 protected:
  void HookEvents() override {
    StaticBehaviour::HookEvents();
    if (Events() == nullptr) return;
    Events()->Die.Add(this, &Listener::OnDie);
    Events()->Cached.Add(this, &Listener::OnCached);
  }
  void UnhookEvents() override {
    StaticBehaviour::UnhookEvents();
    if (Events() == nullptr) return;
    Events()->Die.Remove(this, &Listener::OnDie);
    Events()->Cached.Remove(this, &Listener::OnCached);
  }
};

std::shared_ptr<Engine::ManualClock> gClock;

void FreshCore() {
  Engine::Log::SetEcho(false);
  Engine::ResetCoreForTests();
  gClock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(gClock);
}

// One engine frame, as the game runs between bursts of spawns: the engine tidies
// its hook lists there.
void RunFrame() {
  gClock->Advance(1.0 / 60.0);
  Engine::Frame();
}

// Take/returns per frame in the measured loop.
constexpr int kPerFrame = 32;

void Report(benchmark::State& state, long long before) {
  const long long allocs = Bench::Allocations() - before;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  const double per = state.iterations() ? static_cast<double>(allocs) / static_cast<double>(state.iterations()) : 0;
  if (per > 0) state.SkipWithError("the warm path allocated");
}

// Allocations of one SetActive(true) + SetActive(false) of the object, in the engine.
double EngineToggleAllocations(Engine::SceneObject& obj) {
  constexpr int kRounds = 64 * kPerFrame;
  const bool was = obj.ActiveSelf();
  const long long before = Bench::Allocations();
  for (int i = 0; i < kRounds; ++i) {
    obj.SetActive(!was);
    obj.SetActive(was);
    if (i % kPerFrame == kPerFrame - 1) RunFrame();
  }
  return static_cast<double>(Bench::Allocations() - before) / kRounds;
}

void BM_EventHubRaise(benchmark::State& state) {
  FreshCore();
  Engine::SceneObject& o = *Engine::SceneObject::Create("hub");
  EventManager& hub = o.AddComponent<EventManager>();
  for (int i = 0; i < state.range(0); ++i) o.AddComponent<Listener>();
  const CacheEventArgs args(3);
  hub.RaiseDie(nullptr, Engine::EventArgs::Empty);  // warm
  const long long before = Bench::Allocations();
  for (auto _ : state) {
    hub.RaiseDie(&o, Engine::EventArgs::Empty);
    hub.RaiseCached(nullptr, args);
  }
  Report(state, before);
  state.SetItemsProcessed(state.iterations() * 2);
  Engine::Shutdown();
}
BENCHMARK(BM_EventHubRaise)->Arg(0)->Arg(1)->Arg(8);

void BM_PoolTakeReturn(benchmark::State& state) {
  FreshCore();
  Engine::Templates::Register("Bullet", [](Engine::SceneObject& root) {
    root.AddComponent<CacheBehavior>();
    root.AddComponent<EventManager>();
    root.AddComponent<Listener>();
  });
  Engine::SceneObject& g = *Engine::SceneObject::Create("Group");
  g.SetActive(false);
  CacheGroup& group = g.AddComponent<CacheGroup>();
  CacheObject pool;
  pool.Prefab = Engine::Templates::Prototype("Bullet");
  pool.CacheSize = static_cast<int>(state.range(0));
  pool.Growable = false;
  group.Caches.push_back(pool);
  g.SetActive(true);
  const Engine::Ref<Engine::SceneObject> prefab(Engine::Templates::Prototype("Bullet"));
  const Engine::Vector3 at(1, 2, 3);
  // Warm: every clone taken and returned once.
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < kPerFrame; ++i) CacheManager::DestroyCache(CacheManager::Spawn(prefab, at, Engine::Quaternion::identity));
    RunFrame();
  }
  const double engine = EngineToggleAllocations(*group.Caches[0].Objects()[0].Get());
  state.counters["engine_allocs"] = engine;
  const long long before = Bench::Allocations();
  int inFrame = 0;
  for (auto _ : state) {
    Engine::SceneObject* s = CacheManager::Spawn(prefab, at, Engine::Quaternion::identity, true);
    benchmark::DoNotOptimize(s);
    CacheManager::DestroyCache(s);
    if (++inFrame == kPerFrame) {
      inFrame = 0;
      RunFrame();
    }
  }
  Report(state, before);
  state.SetItemsProcessed(state.iterations());
  Engine::Shutdown();
}
BENCHMARK(BM_PoolTakeReturn)->Arg(1)->Arg(16);

}  // namespace

BENCHMARK_MAIN();

/*
 * Makes pooled objects on a timer and follows each until its death. Update decides when to try,
 * Spawn takes the place from the feed and hands the object to its controllers, and they report
 * back through NotifySpawnedObjectIsDead, which moves it from the alive list to the dead one.
 * Awake registers the spawner by Id in a static table shared by all spawners, and OnDestroy takes
 * it out.
 */
#include "gamekit/Spawner.h"

#include <algorithm>
#include <map>

#include "base/helpers/Utility.h"
#include "base/managers/CacheManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "gamekit/Controller.h"
#include "gamekit/SpawnerFeed.h"
#include "gamekit/ai/Behavior.h"

namespace Tarvo::Framework {
namespace {

constexpr std::uint16_t kFirstGeneratedId = 60535;

struct Registry {
  std::map<std::uint16_t, Engine::Ref<Spawner>> byId;
  std::uint16_t nextId = kFirstGeneratedId;
};
Registry& R() {
  static Registry registry;
  return registry;
}

auto Find(std::vector<Engine::Ref<Engine::SceneObject>>& list, const Engine::SceneObject* obj) {
  return std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == obj; });
}

}  // namespace

void Spawner::Awake() {
  DynamicBehaviour::Awake();
  Register(*this);
  _Alive.clear();
  _Dead.clear();
  _SpawnCounter = 0;
  _DeadCounter = 0;
}

void Spawner::OnEnable() {
  DynamicBehaviour::OnEnable();
  // Enabling starts the count over, so a spawner switched off and on makes SpawnCount objects
  // again. Objects from before are forgotten, and their deaths no longer count.
  Reset();
}

void Spawner::OnDestroy() {
  _Alive.clear();
  _Dead.clear();
  DynamicBehaviour::OnDestroy();
  Unregister(*this);
}

void Spawner::Update() {
  if (_SpawnCounter < SpawnCount && !_SpawnTimer.IsEnabledButNotOver()) {
    // Started before the attempt, so a refused or failed one also waits a full Interval.
    _SpawnTimer.Begin(Interval);
    if (CanSpawn() && NumberOfAliveObjects() < MaxAlive) Spawn();
  }
  DynamicBehaviour::Update();
}

// Checks neither MaxAlive nor SpawnCount, which bind Update alone: a direct call can go past both.
bool Spawner::Spawn() {
  SpawnerFeed* feed = Feed.Get();
  if (!CanSpawn() || feed == nullptr) return false;
  const SpawnData data = feed->GetNext();
  if (!data.Prefab) {
    // Counting it would complete the spawner with nothing made.
    Engine::Log::Error("invalid object to spawn");
    return false;
  }
  if (OnlySpawnHidden && Engine::Camera::main() != nullptr && Utility::IsVisible(data.Position)) return false;
  Engine::SceneObject* obj = Managers::CacheManager::Spawn(data.Prefab, data.Position, data.Rotation, true);
  if (obj == nullptr) return false;  // the pool has told why
  _Alive.emplace_back(*obj);
  // The pool may hand back an object that died earlier; it must not stand in both lists.
  if (auto dead = Find(_Dead, obj); dead != _Dead.end()) _Dead.erase(dead);
  for (Controller* controller : obj->GetComponents<Controller>()) {
    controller->SetSpawner(this);
    // Set after SetSpawner, so an OnSpawned override still sees the previous Id.
    controller->Id = data.ControllerId;
  }
  InitializeSpawnedObject(*obj, data);
  _SpawnTimer.Begin(Interval);
  ++_SpawnCounter;
  // Equality raises Complete once per count: a direct call after the last spawn passes it by.
  if (_SpawnCounter == SpawnCount) OnComplete();
  return true;
}

void Spawner::Reset() {
  _Alive.clear();
  _Dead.clear();
  _SpawnCounter = 0;
  _DeadCounter = 0;
}

void Spawner::KillAllAlives() {
  // A copy: each return reaches the controller, which reports the death at once.
  const std::vector<Engine::Ref<Engine::SceneObject>> alive = _Alive;
  for (const auto& obj : alive) {
    if (obj) Managers::CacheManager::DestroyCache(obj);
  }
}

void Spawner::NotifySpawnedObjectIsDead(Engine::SceneObject& dead) {
  auto it = Find(_Alive, &dead);
  // A second report of the same death, say from another controller on the object, stops here and
  // is not counted.
  if (it == _Alive.end()) return;
  _Alive.erase(it);
  if (Find(_Dead, &dead) == _Dead.end()) _Dead.emplace_back(dead);
  ++_DeadCounter;
  // Counts deaths, not objects: one pooled object that is made and dies three times gives 3 here
  // but one entry in the dead list.
  if (_DeadCounter == SpawnCount) OnAllDead();
  if (DeadInterval) _SpawnTimer.Begin(Interval);
  SpawnedObjectIsDead(dead);
}

void Spawner::OnComplete() { Complete.Raise(this, Engine::EventArgs::Empty); }
void Spawner::OnAllDead() { AllDead.Raise(this, Engine::EventArgs::Empty); }

void Spawner::Register(Spawner& spawner) {
  Registry& r = R();
  auto found = r.byId.find(spawner.Id);
  if (found == r.byId.end() || !found->second) {  // free, or its spawner is gone
    r.byId[spawner.Id] = Engine::Ref<Spawner>(spawner);
    return;
  }
  if (found->second == &spawner) return;
  // A generated id that is taken too is skipped; 65536 tries cover every id.
  for (int tries = 0; tries < 65536; ++tries) {
    // The 16-bit counter runs from 60535 to 65535 and then wraps to 0, so low ids are reached as
    // well.
    const std::uint16_t id = r.nextId++;
    auto taken = r.byId.find(id);
    if (taken != r.byId.end() && taken->second) continue;
    spawner.Id = id;
    r.byId[id] = Engine::Ref<Spawner>(spawner);
    return;
  }
  Engine::Log::Error("Every spawner id is taken; '" + spawner.gameObject().Name() + "' is not registered");
}

void Spawner::Unregister(Spawner& spawner) {
  // By entry, not by Id: the Id may have changed since it registered. Entries of
  // spawners already gone leave with it.
  std::erase_if(R().byId, [&](const auto& entry) { return !entry.second || entry.second == &spawner; });
}

// Sorted by registered id, with spawners already gone left out.
std::vector<Spawner*> Spawner::AllSpawners() {
  std::vector<Spawner*> all;
  for (const auto& [id, spawner] : R().byId) {
    if (Spawner* live = spawner.Get()) all.push_back(live);
  }
  return all;
}

Spawner* Spawner::GetSpawner(std::uint16_t id) {
  auto found = R().byId.find(id);
  return found != R().byId.end() ? found->second.Get() : nullptr;
}

namespace Testing {
void ResetGamekit() {
  R() = Registry{};
  AI::Testing::ResetBehaviorStatics();
}
}  // namespace Testing

}  // namespace Tarvo::Framework

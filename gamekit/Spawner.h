// Spawner: makes instances of templates through the object pool at the places its
// feed gives, at most one per Interval, at most MaxAlive alive at once and
// SpawnCount in all, and keeps alive and dead lists (each object once). Raises
// Complete on the last spawn and AllDead when exactly SpawnCount have died. Every
// spawner is reachable by its 16-bit Id: a clash moves the later one to the next
// free generated id (from 60535). The registry holds weak handles: a destroyed
// spawner is never answered, and one whose Id was changed after it registered is
// still found under the id it registered with and still leaves on destroy. A feed
// without a template is logged and counts nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tarvo::Framework {

class SpawnerFeed;
struct SpawnData;

class Spawner : public DynamicBehaviour {
 public:
  Engine::Ref<SpawnerFeed> Feed;
  float Interval = 1.0f;
  int MaxAlive = 2;
  int SpawnCount = 1;
  bool OnlySpawnHidden = false;
  bool DeadInterval = false;
  std::uint16_t Id = 0;

  // Objects destroyed by other code read as empty entries.
  const std::vector<Engine::Ref<Engine::SceneObject>>& AliveObjects() const { return _Alive; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& DeadObjects() const { return _Dead; }
  int NumberOfAliveObjects() const { return static_cast<int>(_Alive.size()); }
  int NumberOfDeadObjects() const { return static_cast<int>(_Dead.size()); }
  int SpawnCounter() const { return _SpawnCounter; }
  bool IsAllSpawned() const { return _SpawnCounter >= SpawnCount; }

  Engine::Event<Engine::Object*, const Engine::EventArgs&> Complete;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> AllDead;

  bool Spawn();
  void Reset();
  void KillAllAlives();
  void NotifySpawnedObjectIsDead(Engine::SceneObject& dead);

  static void Register(Spawner& spawner);
  static void Unregister(Spawner& spawner);
  static std::vector<Spawner*> AllSpawners();
  static Spawner* GetSpawner(std::uint16_t id);

  virtual bool CanSpawn() const { return true; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  virtual void InitializeSpawnedObject(Engine::SceneObject& spawned, const SpawnData& data) {}
  virtual void OnComplete();
  virtual void OnAllDead();
  virtual void SpawnedObjectIsDead(Engine::SceneObject& dead) {}

 private:
  TimeWatch _SpawnTimer;
  int _SpawnCounter = 0;
  int _DeadCounter = 0;
  std::vector<Engine::Ref<Engine::SceneObject>> _Alive;
  std::vector<Engine::Ref<Engine::SceneObject>> _Dead;
};

namespace Testing {
// Empties the spawner registry and restarts the id generator.
void ResetGamekit();
}  // namespace Testing

}  // namespace Tarvo::Framework

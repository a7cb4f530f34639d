// The object pool. A scene holds CacheGroup components, each with its pools
// (CacheObject, one per template prototype). Callers only use the static
// CacheManager::Spawn / DestroyCache; a template without a pool is simply cloned
// and, on return, destroyed. An instance cycles:
//   idle (inactive, queued) -> Spawn (IsCached false, placed, activated)
//   -> DestroyCache (IsCached true, inactive, queued, Cached raised) -> idle
// Cached is raised (null sender, the pool's id) only when a clone is made and
// when an instance is returned. Ids are 1, 2, 3... in pool start order, never
// reused. Taking and returning allocate nothing once the pool is warm.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework::Managers {

class CacheGroup;

// Marks a template and every clone of it as poolable; run-time state written by the pool.
class CacheBehavior : public Engine::Component {
 public:
  int CacheId = 0;
  bool IsCached = false;
  Engine::Ref<CacheGroup> Group;
};

// One pool of clones of one template prototype.
class CacheObject {
 public:
  Engine::Ref<Engine::SceneObject> Prefab;
  int CacheSize = 10;
  bool Growable = true;
  // The pool made at start and kept by Clean: CacheSize, within 0..MaxCacheSize.
  static constexpr int MaxCacheSize = 4096;
  int PoolSize() const { return std::clamp(CacheSize, 0, MaxCacheSize); }

  CacheGroup* Group() const { return _Group.Get(); }
  int CacheId() const { return _CacheId; }

  // Starts the pool: takes the next id, stamps the template, makes CacheSize clones.
  // A template without CacheBehavior throws Engine::InvalidOperationException.
  void Initialize(CacheGroup& group);
  Engine::SceneObject* Next();
  void Free(Engine::SceneObject& objToFree);
  // Destroys idle clones beyond CacheSize, oldest returned first.
  void Clean();
  // Destroys every clone, idle or in use.
  void Destroy();

  // Views for callers that report on the pool.
  bool IsStarted() const { return _Started; }
  int IdleCount() const { return static_cast<int>(_Idle.Count()); }
  const std::vector<Engine::Ref<Engine::SceneObject>>& Objects() const { return _Objects; }

  // Tests reset the process-wide id source.
  static void ResetIdGenerator() { _CacheIdGenerator = 1; }

 private:
  // A FIFO over a ring buffer: no allocation while it stays within its capacity.
  class Ring {
   public:
    void Reserve(std::size_t n);
    void Push(Engine::Ref<Engine::SceneObject> obj);
    Engine::Ref<Engine::SceneObject> Pop();
    std::size_t Count() const { return _Count; }

   private:
    std::vector<Engine::Ref<Engine::SceneObject>> _Slots;
    std::size_t _Head = 0;
    std::size_t _Count = 0;
  };

  void SetCacheIdAndGroup(Engine::SceneObject& obj);
  Engine::SceneObject* MakeClone();
  Engine::SceneObject* GetFirstInactive();

  Engine::Ref<CacheGroup> _Group;
  int _CacheId = 0;
  static int _CacheIdGenerator;
  bool _Started = false;
  Ring _Idle;  // _DeactiveObjects
  std::vector<Engine::Ref<Engine::SceneObject>> _Objects;
  int _NextIndex = 0;
  int _FreeIndex = 0;
};

class CacheGroup : public DynamicBehaviour {
 public:
  bool MakeAsChild = true;
  float CleanInterval = 60.0f;
  std::vector<CacheObject> Caches;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  TimeWatch _CleanTW;
};

class CacheManager {
 public:
  // An instance of the template at the world pose; active when `active`. A pooled
  // instance keeps its parent (the group when MakeAsChild). nullptr for a missing template.
  static Engine::SceneObject* Spawn(const Engine::Ref<Engine::SceneObject>& prefab, const Engine::Vector3& position,
                                    const Engine::Quaternion& rotation, bool active = true);
  // Gives an instance back to its pool, or destroys an unpooled one; a missing
  // object or a second return does nothing.
  static void DestroyCache(const Engine::Ref<Engine::SceneObject>& objectToDestroy);

 private:
  static CacheObject* GetCacheObject(Engine::SceneObject& obj);
};

}  // namespace Tarvo::Framework::Managers

/*
 * Keeps clones of templates ready for reuse and finds the right pool for an object through the id
 * and group stamped on its CacheBehavior. A group starts its pools in Awake, cleans them at
 * intervals and destroys their clones with itself. Spawn and DestroyCache look up the pool by that
 * stamp and fall back to plain cloning and destroying when there is none. Each pool keeps two
 * records: a queue of idle clones and a list of the clones it made. The IsCached flag keeps a
 * clone from being queued twice.
 */
#include "base/managers/CacheManager.h"

#include <string>

#include "base/components/CacheEventArgs.h"
#include "base/components/EventManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework::Managers {

int CacheObject::_CacheIdGenerator = 1;

namespace {

void RaiseCached(Engine::SceneObject& obj, int cacheId) {
  // An object without an EventManager is pooled all the same; nobody is told.
  EventManager* events = obj.GetComponent<EventManager>();
  if (events == nullptr) return;
  const CacheEventArgs args(cacheId);
  events->RaiseCached(nullptr, args);
}

}  // namespace

// ---- Ring ------------------------------------------------------------------------

void CacheObject::Ring::Reserve(std::size_t n) {
  if (n <= _Slots.size()) return;
  std::vector<Engine::Ref<Engine::SceneObject>> grown(n);
  // Unrolls the ring so that the oldest entry lands in slot 0. With four full slots and the head
  // at 3, slots 3, 0, 1, 2 move to 0, 1, 2, 3. An empty ring skips the loop, so there is no modulo
  // by zero.
  for (std::size_t i = 0; i < _Count; ++i) grown[i] = std::move(_Slots[(_Head + i) % _Slots.size()]);
  _Slots = std::move(grown);
  _Head = 0;
}

void CacheObject::Ring::Push(Engine::Ref<Engine::SceneObject> obj) {
  // Capacity goes 4, 8, 16 and so on. It must grow before the next line, which would otherwise
  // divide by zero or overwrite the oldest entry.
  if (_Count == _Slots.size()) Reserve(_Slots.empty() ? 4 : _Slots.size() * 2);
  _Slots[(_Head + _Count) % _Slots.size()] = std::move(obj);
  ++_Count;
}

Engine::Ref<Engine::SceneObject> CacheObject::Ring::Pop() {
  // The ring must not be empty; callers test Count() first.
  Engine::Ref<Engine::SceneObject> out = std::move(_Slots[_Head]);
  _Slots[_Head].Reset();
  _Head = (_Head + 1) % _Slots.size();
  --_Count;
  return out;
}

// ---- CacheObject -------------------------------------------------------------------

void CacheObject::SetCacheIdAndGroup(Engine::SceneObject& obj) {
  CacheBehavior* b = obj.GetComponent<CacheBehavior>();
  if (b == nullptr) return;
  b->CacheId = _CacheId;
  b->Group = _Group;
}

void CacheObject::Initialize(CacheGroup& group) {
  _Group = &group;
  // The id is taken before the template is checked, so a pool that fails to start still uses one
  // up.
  _CacheId = _CacheIdGenerator++;
  Engine::SceneObject* prefab = Prefab.Get();
  if (prefab == nullptr || prefab->GetComponent<CacheBehavior>() == nullptr) {
    throw Engine::InvalidOperationException("The prefab you set for cache does not have CacheBehavior component : " +
                                            (prefab ? prefab->Name() : std::string()));
  }
  // The template is stamped too, because Spawn finds the pool through the template's own
  // CacheBehavior.
  SetCacheIdAndGroup(*prefab);
  // After this the pool size lies within 1 to 4096: 0 becomes 1, and 9000 is cut to 4096 by
  // PoolSize().
  if (CacheSize < 1) CacheSize = 1;
  _Idle = Ring();
  _Idle.Reserve(static_cast<std::size_t>(PoolSize()));
  _Objects.clear();
  _Objects.reserve(static_cast<std::size_t>(PoolSize()));
  _NextIndex = 0;
  _FreeIndex = 0;
  _Started = true;
  while (_NextIndex < PoolSize()) {
    Engine::SceneObject* clone = MakeClone();
    // A failed clone ends the filling and leaves a smaller pool.
    if (clone == nullptr) break;
    _Idle.Push(Engine::Ref<Engine::SceneObject>(clone));
    ++_NextIndex;
  }
}

// Clone, hang under the group, stamp, deactivate, raise Cached, list it.
Engine::SceneObject* CacheObject::MakeClone() {
  Engine::SceneObject* prefab = Prefab.Get();
  if (prefab == nullptr) return nullptr;
  Engine::SceneObject* parent = _Group->MakeAsChild ? &_Group->gameObject() : nullptr;
  Engine::SceneObject* clone = Engine::Templates::Clone(*prefab, parent).Get();
  if (clone == nullptr) return nullptr;
  SetCacheIdAndGroup(*clone);
  clone->SetActive(false);
  RaiseCached(*clone, _CacheId);
  // The list covers idle and used clones alike. Queueing is left to the caller: Initialize pushes
  // the clone, while Next hands it straight out.
  _Objects.emplace_back(clone);
  return clone;
}

// Takes the clone that has been idle longest. With the queue empty, a growable pool makes a new
// clone and a fixed one falls back to its existing clones.
Engine::SceneObject* CacheObject::Next() {
  while (_Idle.Count() > 0) {
    Engine::Ref<Engine::SceneObject> obj = _Idle.Pop();
    if (obj) return obj.Get();
    // Destroyed by other code while idle: skip it rather than hand out nothing.
    Engine::SceneObject* prefab = Prefab.Get();
    Engine::Log::Warning("A pooled instance of '" + (prefab ? prefab->Name() : std::string()) + "' (pool " +
                         std::to_string(_CacheId) + ") was destroyed while idle; it is skipped");
  }
  if (!Growable) return GetFirstInactive();
  return MakeClone();
}

Engine::SceneObject* CacheObject::GetFirstInactive() {
  // A clone that its user merely switched off is preferred to one still active.
  for (const auto& ref : _Objects) {
    Engine::SceneObject* o = ref.Get();
    if (o != nullptr && !o->ActiveSelf()) return o;
  }
  if (_Objects.empty()) return nullptr;
  const std::size_t count = _Objects.size();
  // Cleaning may have shortened the list behind the round's position.
  _FreeIndex %= static_cast<int>(count);
  for (std::size_t tries = 0; tries < count; ++tries) {
    Engine::SceneObject* o = _Objects[static_cast<std::size_t>(_FreeIndex)].Get();
    // Moves on before the null check, so a destroyed entry cannot hold up the round. With three
    // clones, position 2 is followed by 0.
    _FreeIndex = (_FreeIndex + 1) % static_cast<int>(count);
    if (o == nullptr) continue;
    // Taken over from its current user without notice (it sees only its disable hook).
    o->SetActive(false);
    return o;
  }
  return nullptr;
}

void CacheObject::Free(Engine::SceneObject& objToFree) {
  objToFree.SetActive(false);
  // Nothing here detects a clone already queued, which would later go to two users; DestroyCache
  // rules that out through IsCached.
  _Idle.Push(Engine::Ref<Engine::SceneObject>(&objToFree));
  // The user may have moved the clone under another parent, so it is brought back to the group.
  if (_Group != nullptr && _Group->MakeAsChild && objToFree.Parent() != &_Group->gameObject()) {
    objToFree.SetParent(&_Group->gameObject());
  }
}

void CacheObject::Clean() {
  if (!_Started) return;
  // With a pool size of 10 and 13 idle clones, three are destroyed. Clones in use are not queued
  // and so are not touched.
  while (_Idle.Count() > static_cast<std::size_t>(PoolSize())) {
    Engine::Ref<Engine::SceneObject> oldest = _Idle.Pop();
    Engine::SceneObject* o = oldest.Get();
    if (o == nullptr) continue;
    // Removed from the list first, so that later searches do not walk over dead entries.
    std::erase_if(_Objects, [o](const Engine::Ref<Engine::SceneObject>& r) { return r.Get() == o; });
    Engine::Destroy(*o);
  }
}

void CacheObject::Destroy() {
  if (!_Started) return;
  for (const auto& ref : _Objects) {
    if (Engine::SceneObject* o = ref.Get()) Engine::Destroy(*o);
  }
}

// ---- CacheGroup ----------------------------------------------------------------------

void CacheGroup::Awake() {
  DynamicBehaviour::Awake();
  for (CacheObject& cache : Caches) {
    if (cache.Prefab) cache.Initialize(*this);
  }
  // Update serves only the cleaning, so the group switches itself off when no interval is set; its
  // pools still work.
  SetEnabled(CleanInterval > 0.0f);
}

void CacheGroup::Update() {
  if (CleanInterval > 0.0f) {
    // One update starts the timer, a later one cleans and ends it, and the update after that
    // starts it again.
    if (!_CleanTW.IsEnabled()) {
      _CleanTW.Begin(CleanInterval, false);
    } else if (_CleanTW.IsOver()) {
      for (CacheObject& cache : Caches) cache.Clean();
      _CleanTW.End();
    }
  }
  DynamicBehaviour::Update();
}

void CacheGroup::OnDestroy() {
  // Clones may live outside the group's children, when MakeAsChild is off or a user moved them, so
  // they are destroyed explicitly.
  for (CacheObject& cache : Caches) cache.Destroy();
  DynamicBehaviour::OnDestroy();
}

// ---- CacheManager ----------------------------------------------------------------------

CacheObject* CacheManager::GetCacheObject(Engine::SceneObject& obj) {
  // Null means unpooled to both callers. An object without CacheBehavior gets there silently, one
  // whose stamp leads to no pool with a warning.
  CacheBehavior* b = obj.GetComponent<CacheBehavior>();
  if (b == nullptr) return nullptr;
  if (CacheGroup* group = b->Group.Get()) {
    for (CacheObject& cache : group->Caches) {
      if (cache.CacheId() == b->CacheId) return &cache;
    }
  }
  Engine::Log::Warning("Object '" + obj.Name() + "' threathed as CacheBehavior but there is not a valid CacheGroup in scene");
  return nullptr;
}

Engine::SceneObject* CacheManager::Spawn(const Engine::Ref<Engine::SceneObject>& prefab, const Engine::Vector3& position,
                                         const Engine::Quaternion& rotation, bool active) {
  Engine::SceneObject* templ = prefab.Get();
  if (templ == nullptr) {
    Engine::Log::Error("The object to spawn is invalid (missing or destroyed)");
    return nullptr;
  }
  Engine::SceneObject* result = nullptr;
  if (CacheObject* cache = GetCacheObject(*templ)) {
    result = cache->Next();
    if (result == nullptr) {
      Engine::Log::Warning("The pooled instance of '" + templ->Name() + "' (pool " + std::to_string(cache->CacheId()) +
                           ") was destroyed by other code");
      return nullptr;
    }
    // Cleared on taking out, or the next DestroyCache would count as a second return and be
    // ignored.
    if (CacheBehavior* b = result->GetComponent<CacheBehavior>()) b->IsCached = false;
    // Placed while still inactive, so that enable hooks run by the activation below see the new
    // pose.
    result->transform().SetPositionAndRotation(position, rotation);
  } else {
    // Placed before its creation and enable hooks run, so they see where it is.
    // An inactive spawn runs no hook before its spawner configures and activates it.
    result = Engine::Templates::Clone(*templ, nullptr, position, rotation, active).Get();
  }
  if (result != nullptr && active) result->SetActive(true);
  return result;
}

void CacheManager::DestroyCache(const Engine::Ref<Engine::SceneObject>& objectToDestroy) {
  Engine::SceneObject* obj = objectToDestroy.Get();
  if (obj == nullptr) return;
  CacheObject* cache = GetCacheObject(*obj);
  if (cache == nullptr) {
    // Detached first, so the parent stops counting it even if the destruction itself is deferred.
    if (obj->Parent() != nullptr) obj->SetParent(nullptr, true);
    Engine::Destroy(*obj);
    return;
  }
  CacheBehavior* b = obj->GetComponent<CacheBehavior>();
  if (b->IsCached) return;
  // Set before Free deactivates the object: a disable hook that returns the same object again then
  // stops at the check above.
  b->IsCached = true;
  cache->Free(*obj);
  // Raised last, so handlers find the object inactive and already queued.
  RaiseCached(*obj, cache->CacheId());
}

}  // namespace Tarvo::Framework::Managers

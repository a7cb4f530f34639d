// Component: the base of every behaviour attached to a scene object. The object
// owns its components (created by SceneObject::AddComponent); others hold Ref<T>.
// The engine calls the hooks below, in this order, and nowhere else:
//   1 Awake        once, when the object is first active in the hierarchy (even if disabled)
//   2 OnEnable     every time the component becomes active and enabled
//   3 Start        once, in the first frame after the first enable, before the first step
//   4 FixedUpdate, Update, LateUpdate, OnGUI   per frame while active and enabled
//   5 OnDisable    every time it stops being active and enabled
//   6 OnDestroy    once, when destroyed, only if Awake ran
//   7 OnApplicationPause, OnApplicationFocus, OnApplicationQuit   application notices
//   8 OnTransformParentChanged, OnTransformChildrenChanged   hierarchy notices (after creation)
//   9 OnComponentDestroyed   a component of the same object was destroyed on its own
//                  (its object stays): told to the others after its OnDestroy, before
//                  it is freed, whether or not either awoke. A sibling found once may
//                  be kept by address when it is forgotten here.
// An exception leaving a hook is logged and the frame goes on. The four per-frame
// hooks are private: override them at any access; the engine's own versions are
// never called from an override (they tell the engine the hook is not used, so
// a component is walked only for the per-frame hooks it overrides).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class SceneObject;
class Transform;

namespace detail {
inline constexpr int kHookLists = 5;  // fixed step, step, late step, GUI, pending start
}

class Component : public Object {
 public:
  Component();
  ~Component() override;

  // The owning object; a programmer's error (assert) before the component is attached.
  SceneObject& gameObject() const;
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Sibling lookups on the owning object (nullptr / empty when absent).
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Runs the routine to its first wait before returning. Refused (logged, empty
  // handle) when the object is inactive or the component destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnComponentDestroyed(const Component& component) {}

 private:
  friend struct detail::Lifecycle;
  friend class SceneObject;

  virtual void FixedUpdate() { unused_ |= 1u << 0; }
  virtual void Update() { unused_ |= 1u << 1; }
  virtual void LateUpdate() { unused_ |= 1u << 2; }
  virtual void OnGUI() { unused_ |= 1u << 3; }

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;        // Awake ran
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  bool isTransform_ = false;
  std::uint8_t unused_ = 0;  // per-frame hooks found not overridden, by list index
  std::int32_t slots_[detail::kHookLists] = {-1, -1, -1, -1, -1};
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace Engine

#include "engine/core/SceneObject.h"

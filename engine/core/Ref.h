// Ref<T>: a weak handle to an engine object (scene object or component). It never
// owns: Get() answers the target while it lives and nullptr once the engine has
// carried out its destruction (Destroy takes effect at the end of the frame, so a
// Ref stays readable for the rest of the frame in which Destroy was called).
// Destroy of an already destroyed or pending object does nothing.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

class SceneObject;
class Component;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->Life() : LifeHandle{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  // An empty Ref's handle reads a cell no object has, so one check answers.
  T* Get() const { return life_.Alive() ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref: the target is empty or destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  void Reset() {
    ptr_ = nullptr;
    life_ = {};
  }

  // Empty Refs are equal to each other and to nullptr, whatever they pointed at.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  // The same target seen as U; empty when it is no U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  LifeHandle life_;
};

// Destroy at the end of the current frame. Outside a frame it is at once, except
// from inside a hook: then when the outermost hook call returns. Destroying an
// object destroys its children and components.
void Destroy(SceneObject& object);
void Destroy(Component& component);
void Destroy(SceneObject* object);  // nullptr is ignored
void Destroy(Component* component);  // nullptr is ignored
// Destroy after a delay in scaled seconds.
void Destroy(SceneObject& object, float delaySeconds);
// Run the disable and destroy hooks now; Refs read empty at once. Memory is freed
// once no hook is running, so an object may destroy itself inside its own hook.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

}  // namespace Engine

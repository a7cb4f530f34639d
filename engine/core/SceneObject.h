// SceneObject: a node of a scene: name, tag, layer 0-31, its own active flag and
// the one inherited from its parents, ordered children, and its components (the
// first is always its Transform). The scene owns root objects, an object owns its
// children and components; everyone else holds Ref<T> or uses raw pointers only
// within a call. Lookups answer nullptr or an empty list when nothing matches.
// Switching an object on runs the creation hooks not yet run and then the enable
// hooks of the subtree before SetActive returns; switching it off runs the disable
// hooks and ends the routines of the subtree.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Scene;
class Transform;

class SceneObject final : public Object {
 public:
  // A new active object under parent, or at the root of the active scene.
  static Ref<SceneObject> Create(std::string name, SceneObject* parent = nullptr);
  // The first active object with that name / tag in the loaded scenes.
  static SceneObject* Find(std::string_view name);
  static SceneObject* FindWithTag(std::string_view tag);

  // Only the engine makes objects (use Create); the key is not constructible elsewhere.
  class Key {
    friend struct detail::Lifecycle;
    Key() = default;
  };
  SceneObject(Key, std::string name, Scene& scene);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // 0 to 31; anything else throws ArgumentOutOfRangeException.
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  // nullptr moves the object to the root of its scene. Refused (logged) when the
  // new parent is the object itself or one of its descendants.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;  // nullptr when out of range
  // A child (or a descendant through "a/b/c") by name; nullptr when absent.
  SceneObject* FindChild(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  SceneObject& Root();
  bool IsChildOf(const SceneObject& ancestor) const;  // true for the object itself

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  // Moves the object's root into the scene that survives single loads.
  void DontDestroyOnLoad();
  // Destroy was called and is pending until the end of the frame.
  bool IsDestroyPending() const { return destroyQueued_; }
  // The name of the template this object was instantiated from ("" otherwise).
  const std::string& TemplateName() const { return templateName_; }

  // Adds a component of type T built from args. On an active object its Awake and
  // (when enabled) OnEnable run before this returns. A Transform subclass replaces
  // the object's transform.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }
  // The same into `found` (cleared first unless `append`): no allocation once it has room.
  template <class T>
  void GetComponents(std::vector<T*>& found, bool append = false) const {
    if (!append) found.clear();
    AppendComponents(found);
  }

  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_) continue;
      o->AppendComponents(found);
    }
    return found;
  }

  // Depth first, the object itself first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    AppendInChildren(found, includeInactive);
    return found;
  }

  // Calls the handlers registered under name (see Messages.h) on every component.
  bool SendMessage(std::string_view name, SendMessageOptions options = SendMessageOptions::RequireReceiver) {
    return Messages::Send(*this, name, std::any(), options);
  }
  template <class A>
  bool SendMessage(std::string_view name, A&& arg, SendMessageOptions options = SendMessageOptions::RequireReceiver) {
    if constexpr (std::is_convertible_v<A, const char*>) {
      return Messages::Send(*this, name, std::any(std::string(arg)), options);
    } else {
      return Messages::Send(*this, name, std::any(std::remove_cvref_t<A>(std::forward<A>(arg))), options);
    }
  }

  // Every component (the transform first), in the order they were added.
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const;

  // Counters that let walkers keep what they found (a UI element's components and
  // children) until it may have changed. StructureVersion moves whenever any object
  // is created, destroyed, re-parented or re-ordered, or gains or loses a component;
  // ActivityVersion whenever any object is switched on or off or a component enabled
  // or disabled. Equal values mean nothing of the kind happened in between.
  static std::uint64_t StructureVersion();
  static std::uint64_t ActivityVersion();
  // The StructureVersion at the last structure change of this object itself: its
  // components, its children or their order, its parent, or the transform of its
  // parent or of a child replaced. Unchanged: nothing of the kind happened to it.
  std::uint64_t StructureStamp() const { return structureStamp_; }

 private:
  friend struct detail::Lifecycle;

  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void AppendComponents(std::vector<T*>& found) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
  }
  template <class T>
  void AppendInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendComponents(found);
    for (const auto& child : children_) child->AppendInChildren(found, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  std::string templateName_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool suspended_ = false;  // being built (scene or template): no hooks yet
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::uint64_t structureStamp_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Marks the object's root to survive single scene loads.
inline void DontDestroyOnLoad(SceneObject& object) { object.DontDestroyOnLoad(); }

template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject().GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject().GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject().GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine

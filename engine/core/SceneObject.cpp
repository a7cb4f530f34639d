#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

using detail::Lifecycle;
using detail::W;

SceneObject::SceneObject(Key, std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

SceneObject::~SceneObject() {
  // Children before components, the way they were built.
  children_.clear();
  components_.clear();
}

Ref<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
  if (parent != nullptr && parent->destroyed_) parent = nullptr;
  Scene& scene = parent ? *parent->scene_ : detail::SceneForNewRoot();
  auto owned = Lifecycle::NewObject(std::move(name), scene);
  SceneObject& o = *owned;
  // Objects of a scene being built wait for the scene's activation.
  if (parent == nullptr && W().building == &scene) o.suspended_ = true;
  Lifecycle::AttachTo(std::move(owned), parent, scene);
  const bool parentActive = parent ? parent->activeInHierarchy_ : true;
  o.activeInHierarchy_ = parentActive && !o.suspended_ && Lifecycle::IsLive(scene);
  o.transform_->awoken_ = o.activeInHierarchy_;
  o.transform_->enableCalled_ = o.activeInHierarchy_;
  if (parent != nullptr) Lifecycle::HierarchyNotice(parent, &Component::OnTransformChildrenChanged);
  return Ref<SceneObject>(o);
}

namespace {

SceneObject* FindIn(SceneObject& o, bool (*match)(const SceneObject&, std::string_view), std::string_view key) {
  if (!o.ActiveInHierarchy()) return nullptr;
  if (match(o, key)) return &o;
  for (int i = 0; i < o.ChildCount(); ++i) {
    if (SceneObject* found = FindIn(*o.GetChild(i), match, key)) return found;
  }
  return nullptr;
}

SceneObject* FindLoaded(bool (*match)(const SceneObject&, std::string_view), std::string_view key) {
  for (int s = 0; s <= Scenes::SceneCount(); ++s) {
    Scene* scene = s < Scenes::SceneCount() ? Scenes::GetSceneAt(s) : &Scenes::PersistentScene();
    for (int r = 0; r < scene->RootCount(); ++r) {
      if (SceneObject* found = FindIn(*scene->GetRoot(r), match, key)) return found;
    }
  }
  return nullptr;
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
  return FindLoaded([](const SceneObject& o, std::string_view key) { return o.Name() == key; }, name);
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
  return FindLoaded([](const SceneObject& o, std::string_view key) { return o.Tag() == key; }, tag);
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeException("A layer must be in the range 0 to 31");
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  Lifecycle::ActivityChanged();
  activeSelf_ = active;
  Lifecycle::Refresh(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (destroyed_ || parent == parent_) return;
  if (parent != nullptr && (parent->destroyed_ || parent->IsChildOf(*this))) {
    Log::Error("Cannot make '" + name_ + "' a child of itself or of one of its descendants");
    return;
  }
  detail::DispatchScope scope;
  transform_->OnParentChanging(parent, worldPositionStays);
  SceneObject* old = parent_;
  Scene& scene = parent ? *parent->scene_ : *scene_;
  Lifecycle::AttachTo(Lifecycle::Detach(*this), parent, scene);
  transform_->OnParentChanged();
  Lifecycle::Refresh(*this);
  Lifecycle::HierarchyNotice(this, &Component::OnTransformParentChanged);
  Lifecycle::HierarchyNotice(old, &Component::OnTransformChildrenChanged);
  Lifecycle::HierarchyNotice(parent, &Component::OnTransformChildrenChanged);
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name_ == name) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = Lifecycle::Siblings(const_cast<SceneObject&>(*this));
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = Lifecycle::Siblings(*this);
  const int from = SiblingIndex();
  if (from < 0) return;
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  Lifecycle::StructureChanged(parent_);
  auto begin = siblings.begin();
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Lifecycle::Siblings(*this).size()) - 1); }

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return *o;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void SceneObject::DontDestroyOnLoad() {
  if (destroyed_) return;
  SceneObject& root = Root();
  Scene& persistent = Scenes::PersistentScene();
  if (root.scene_ == &persistent) return;
  // A root still being built moves too; the scene's activation wakes it there.
  Lifecycle::AttachTo(Lifecycle::Detach(root), nullptr, persistent);
}

std::uint64_t SceneObject::StructureVersion() { return Lifecycle::StructureVersion(); }
std::uint64_t SceneObject::ActivityVersion() { return Lifecycle::ActivityVersion(); }

Component* SceneObject::GetComponentAt(int index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return components_[static_cast<std::size_t>(index)].get();
}

void SceneObject::Attach(std::unique_ptr<Component> component) { Lifecycle::Attach(*this, std::move(component)); }

void Destroy(SceneObject& object) { Lifecycle::RequestDestroy(object); }

void Destroy(Component& component) { Lifecycle::RequestDestroy(component); }

void Destroy(SceneObject* object) {
  if (object != nullptr) Destroy(*object);
}

void Destroy(Component* component) {
  if (component != nullptr) Destroy(*component);
}

void Destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    Destroy(object);
    return;
  }
  W().delayed.push_back(detail::DelayedDestroy{Ref<SceneObject>(object), static_cast<double>(Time::time()) + delaySeconds});
}

void DestroyImmediate(SceneObject& object) { Lifecycle::DestroyObjectNow(object); }

void DestroyImmediate(Component& component) { Lifecycle::DestroyComponentNow(component); }

}  // namespace Engine

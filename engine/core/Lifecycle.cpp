// The lifecycle dispatcher: hook lists, activation and deactivation of subtrees,
// destruction (deferred and immediate) and the graveyard that keeps destroyed
// objects' memory until no hook is running.
//
// Sections: world state and dispatch scope; hook calls; per-frame hook lists and
// start hooks; enable and disable; attaching components; activation of subtrees;
// destruction; hierarchy storage; notices.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <deque>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine::detail {

// ---- World state and dispatch scope -----------------------------------------

World& W() {
  static World world;
  if (world.active == nullptr) {
    world.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    world.prototypes = std::make_unique<Scene>("Prototypes");
    world.scenes.push_back(std::make_unique<Scene>(""));
    world.active = world.scenes.back().get();
  }
  return world;
}

World::~World() {
  // Routines first (their frames may hold Refs), then every object.
  ClearRoutines();
  graveComponents.clear();
  graveObjects.clear();
  graveScenes.clear();
  scenes.clear();
  persistent.reset();
  prototypes.reset();
}

void ResetWorld() {
  World& w = W();
  ClearRoutines();
  // No hooks run: tests start from nothing.
  w.scenes.clear();
  w.persistent.reset();
  w.prototypes.reset();
  w.graveComponents.clear();
  w.graveObjects.clear();
  w.graveScenes.clear();
  for (HookList& list : w.lists) list = HookList{};
  w.destroyObjects.clear();
  w.destroyComponents.clear();
  w.delayed.clear();
  w.loads.clear();
  w.loadsWork.clear();
  w.depth = 0;
  w.inFrame = false;
  w.building = nullptr;
  w.flushing = false;
  w.startupRan = false;
  w.shuttingDown = false;
  w.backend = nullptr;
  w.gui = nullptr;
  w.active = nullptr;
  W();
}

DispatchScope::DispatchScope() { ++W().depth; }

DispatchScope::~DispatchScope() {
  World& w = W();
  if (--w.depth != 0 || w.inFrame || w.flushing) return;
  // Outside a frame, what a hook deferred is carried out when the outermost call ends.
  w.flushing = true;
  Lifecycle::RunDeferredDestroys();
  ProcessSceneLoads(false);
  Lifecycle::FreeGraveyard();
  w.flushing = false;
}

// ---- Hook calls -------------------------------------------------------------

namespace {

// An exception leaving a hook is logged and the caller goes on.
template <class F>
void Guarded(const Component& c, F&& hook) {
  try {
    hook();
  } catch (const std::exception& e) {
    Log::Error("Exception in a hook of a component of '" + c.name() + "': " + e.what());
  } catch (...) {
    Log::Error("Exception in a hook of a component of '" + c.name() + "': unknown exception");
  }
}

}  // namespace

void Lifecycle::Call(Component& c, Hook hook) {
  DispatchScope scope;
  Guarded(c, [&] { (c.*hook)(); });
}

void Lifecycle::CallPause(Component& c, bool paused) {
  DispatchScope scope;
  Guarded(c, [&] { c.OnApplicationPause(paused); });
}

void Lifecycle::CallFocus(Component& c, bool focused) {
  DispatchScope scope;
  Guarded(c, [&] { c.OnApplicationFocus(focused); });
}

void Lifecycle::CallQuit(Component& c) { Call(c, &Component::OnApplicationQuit); }

// ---- Per-frame hook lists and start hooks -----------------------------------

void Lifecycle::Register(Component& c, int list) {
  if (c.isTransform_ || c.slots_[list] >= 0) return;
  if (list < kStartHook && (c.unused_ & (1u << list)) != 0) return;
  HookList& l = W().lists[list];
  c.slots_[list] = static_cast<std::int32_t>(l.items.size());
  l.items.push_back(&c);
}

void Lifecycle::Unregister(Component& c, int list) {
  const std::int32_t slot = c.slots_[list];
  if (slot < 0) return;
  HookList& l = W().lists[list];
  l.items[static_cast<std::size_t>(slot)] = nullptr;
  c.slots_[list] = -1;
  l.holes = true;
}

void Lifecycle::RegisterSteps(Component& c) {
  for (int k = 0; k < kStartHook; ++k) Register(c, k);
}

void Lifecycle::UnregisterAll(Component& c) {
  for (int k = 0; k < kHookLists; ++k) Unregister(c, k);
}

void Lifecycle::Compact(HookList& l) {
  const int list = static_cast<int>(&l - W().lists);
  std::size_t j = 0;
  for (std::size_t i = 0; i < l.items.size(); ++i) {
    Component* c = l.items[i];
    if (c == nullptr) continue;
    c->slots_[list] = static_cast<std::int32_t>(j);
    l.items[j++] = c;
  }
  l.items.resize(j);
  l.holes = false;
}

void Lifecycle::WalkList(int list) {
  // Hook of each per-frame list, by list index.
  static constexpr Hook kHooks[kStartHook] = {
      &Component::FixedUpdate,  // kFixedHook
      &Component::Update,       // kUpdateHook
      &Component::LateUpdate,   // kLateHook
      &Component::OnGUI,        // kGuiHook
  };
  const Hook hook = kHooks[list];
  HookList& l = W().lists[list];
  if (l.holes && l.walking == 0) Compact(l);
  ++l.walking;
  // Components registered during the walk wait for the next one. Inside a
  // frame the graveyard waits for the frame's end, so no scope per call.
  const unsigned bit = 1u << list;
  const std::size_t count = l.items.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = l.items[i];
    if (c == nullptr) continue;
    Guarded(*c, [&] { (c->*hook)(); });
    if ((c->unused_ & bit) != 0) Unregister(*c, list);
  }
  --l.walking;
}

void Lifecycle::RunStarts() {
  HookList& l = W().lists[kStartHook];
  if (l.items.empty()) return;
  ++l.walking;
  // Index walk: components enabled by a start hook start in the same pass.
  for (std::size_t i = 0; i < l.items.size(); ++i) {
    Component* c = l.items[i];
    if (c == nullptr) continue;
    l.items[i] = nullptr;
    c->slots_[kStartHook] = -1;
    if (c->started_ || !c->enableCalled_ || c->destroyed_ || c->destroyQueued_ || c->owner_->destroyQueued_) continue;
    c->started_ = true;
    Call(*c, &Component::Start);
    if (!c->enableCalled_ || c->destroyed_) continue;
    RegisterSteps(*c);
  }
  --l.walking;
  if (l.walking == 0) {
    l.items.clear();
    l.holes = false;
  }
}

// ---- Enable and disable; attaching components -------------------------------

namespace {
std::uint64_t structureVersion = 1;
std::uint64_t activityVersion = 1;
}  // namespace

void Lifecycle::StructureChanged(SceneObject* a, SceneObject* b) {
  ++structureVersion;
  if (a != nullptr) a->structureStamp_ = structureVersion;
  if (b != nullptr) b->structureStamp_ = structureVersion;
}
void Lifecycle::ActivityChanged() { ++activityVersion; }
std::uint64_t Lifecycle::StructureVersion() { return structureVersion; }
std::uint64_t Lifecycle::ActivityVersion() { return activityVersion; }

void Lifecycle::Enable(Component& c) {
  if (c.enableCalled_ || c.destroyed_) return;
  ActivityChanged();
  c.enableCalled_ = true;
  if (c.started_) {
    RegisterSteps(c);
  } else {
    Register(c, kStartHook);
  }
  Call(c, &Component::OnEnable);
}

void Lifecycle::Disable(Component& c) {
  if (!c.enableCalled_) return;
  ActivityChanged();
  c.enableCalled_ = false;
  UnregisterAll(c);
  Call(c, &Component::OnDisable);
}

void Lifecycle::Attach(SceneObject& object, std::unique_ptr<Component> component) {
  DispatchScope scope;
  StructureChanged(&object);
  Component& c = *component;
  c.owner_ = &object;
  if (auto* t = dynamic_cast<Transform*>(&c)) {
    c.isTransform_ = true;
    // The parent and the children see the object's transform too.
    StructureChanged(object.parent_);
    for (const auto& child : object.children_) StructureChanged(child.get());
    if (object.transform_ == nullptr) {
      object.components_.insert(object.components_.begin(), std::move(component));
    } else {
      // A specialised transform (a UI rectangle) takes the place of the plain one.
      Component* old = object.components_.front().get();
      const Transform& before = *object.transform_;
      t->localPosition_ = before.localPosition_;
      t->localRotation_ = before.localRotation_;
      t->localScale_ = before.localScale_;
      old->destroyed_ = true;
      MarkDead(*old);
      W().graveComponents.push_back(std::move(object.components_.front()));
      object.components_.front() = std::move(component);
    }
    object.transform_ = t;
  } else {
    object.components_.push_back(std::move(component));
  }
  if (!object.activeInHierarchy_) return;
  c.awoken_ = true;
  Call(c, &Component::Awake);
  // A transform has no switch of its own: it is enabled with its object.
  if (object.activeInHierarchy_ && (c.enabled_ || c.isTransform_) && !c.destroyed_) Enable(c);
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  ActivityChanged();
  c.enabled_ = enabled;
  if (c.owner_ == nullptr || c.destroyed_ || c.isTransform_) return;
  DispatchScope scope;
  if (!enabled) {
    Disable(c);
    return;
  }
  if (c.owner_->activeInHierarchy_ && c.awoken_) Enable(c);
}

// ---- Activation of subtrees -------------------------------------------------

bool Lifecycle::IsLive(const Scene& scene) { return &scene != W().prototypes.get(); }

void Lifecycle::CollectFlips(SceneObject& o, bool parentActive, std::vector<SceneObject*>& on, std::vector<SceneObject*>& off) {
  const bool now = parentActive && o.activeSelf_ && !o.suspended_ && !o.destroyed_ && IsLive(*o.scene_);
  if (now != o.activeInHierarchy_) {
    o.activeInHierarchy_ = now;
    ActivityChanged();
    (now ? on : off).push_back(&o);
  }
  for (const auto& child : o.children_) CollectFlips(*child, now, on, off);
}

namespace {

// Scratch values reused across calls, one per nesting depth (a hook may start
// another walk), so that warm walks allocate nothing. A deque keeps the outer
// ones in place while inner ones are added.
template <class T>
class Scratch {
 public:
  Scratch() {
    if (Depth() == Pool().size()) Pool().emplace_back();
    value_ = &Pool()[Depth()++];
    value_->clear();
  }
  ~Scratch() {
    value_->clear();
    --Depth();
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  T& get() { return *value_; }

 private:
  static std::deque<T>& Pool() {
    static std::deque<T> pool;
    return pool;
  }
  static std::size_t& Depth() {
    static std::size_t depth = 0;
    return depth;
  }
  T* value_;
};

struct FlipLists {
  std::vector<SceneObject*> on;
  std::vector<SceneObject*> off;
  void clear() {
    on.clear();
    off.clear();
  }
};

// An object's components as they were when the walk began: a hook that adds or
// destroys components (its own included) does not make the walk skip a sibling.
// Destroyed ones stay in memory until the walk's dispatch scope ends.
class ComponentWalk {
 public:
  explicit ComponentWalk(const std::vector<std::unique_ptr<Component>>& components) {
    for (const auto& c : components) copy_.get().push_back(c.get());
  }
  auto begin() { return copy_.get().begin(); }
  auto end() { return copy_.get().end(); }

 private:
  Scratch<std::vector<Component*>> copy_;
};

}  // namespace

void Lifecycle::Refresh(std::span<SceneObject* const> roots) {
  DispatchScope scope;
  Scratch<FlipLists> lists;
  std::vector<SceneObject*>& on = lists.get().on;
  std::vector<SceneObject*>& off = lists.get().off;
  for (SceneObject* r : roots) {
    const bool parentActive = r->parent_ ? r->parent_->activeInHierarchy_ : true;
    CollectFlips(*r, parentActive, on, off);
  }
  RunDeactivation(off);
  RunActivation(on);
}

void Lifecycle::RunActivation(const std::vector<SceneObject*>& on) {
  // Every creation hook of the subtree first, then the enable hooks.
  for (SceneObject* o : on) {
    for (Component* c : ComponentWalk(o->components_)) {
      if (!o->activeInHierarchy_ || o->destroyed_) break;
      if (c->awoken_ || c->destroyed_) continue;
      c->awoken_ = true;
      Call(*c, &Component::Awake);
    }
  }
  // An object whose creation hook asked for its destruction (a duplicate
  // singleton) gets no enable or start hooks.
  for (SceneObject* o : on) {
    for (Component* c : ComponentWalk(o->components_)) {
      if (!o->activeInHierarchy_ || o->destroyed_ || o->destroyQueued_) break;
      if (c->awoken_ && c->enabled_ && !c->enableCalled_ && !c->destroyQueued_) Enable(*c);
    }
  }
}

void Lifecycle::RunDeactivation(const std::vector<SceneObject*>& off) {
  // An object that a disable hook switched on again keeps its other components
  // enabled and its routines running.
  for (SceneObject* o : off) {
    for (Component* c : ComponentWalk(o->components_)) {
      if (o->activeInHierarchy_) break;
      Disable(*c);
    }
  }
  for (SceneObject* o : off) {
    if (o->activeInHierarchy_) continue;
    for (Component* c : ComponentWalk(o->components_)) StopRoutines(*c);
  }
}

void Lifecycle::StopRoutines(Component& c) {
  if (c.routines_.empty()) return;
  auto routines = std::move(c.routines_);
  c.routines_.clear();
  for (auto& state : routines) KillRoutine(*state);
}

// ---- Destruction ------------------------------------------------------------

namespace {

void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& all) {
  all.push_back(&o);
  for (int i = 0; i < o.ChildCount(); ++i) CollectSubtree(*o.GetChild(i), all);
}

}  // namespace

void Lifecycle::DestroyObjectNow(SceneObject& object) {
  if (object.destroyed_) return;
  DispatchScope scope;
  std::vector<SceneObject*> all;
  CollectSubtree(object, all);
  // Disable hooks as for a deactivation, then destroy hooks where creation ran.
  std::vector<SceneObject*> off;
  for (SceneObject* o : all) {
    o->destroyed_ = true;
    if (o->activeInHierarchy_) {
      o->activeInHierarchy_ = false;
      off.push_back(o);
    }
  }
  RunDeactivation(off);
  for (SceneObject* o : all) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      StopRoutines(c);
      UnregisterAll(c);
    }
  }
  for (SceneObject* o : all) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      const bool created = c.awoken_;
      c.destroyed_ = true;
      if (created) Call(c, &Component::OnDestroy);
    }
  }
  for (SceneObject* o : all) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      StopRoutines(*o->components_[i]);
      MarkDead(*o->components_[i]);
    }
    MarkDead(*o);
  }
  SceneObject* parent = object.parent_;
  W().graveObjects.push_back(Detach(object));
  HierarchyNotice(parent, &Component::OnTransformChildrenChanged);
}

void Lifecycle::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.isTransform_) {
    Log::Error("Can't destroy a Transform; destroy its object instead");
    return;
  }
  DispatchScope scope;
  Disable(c);
  StopRoutines(c);
  UnregisterAll(c);
  const bool created = c.awoken_;
  c.destroyed_ = true;
  if (created) Call(c, &Component::OnDestroy);
  StopRoutines(c);
  MarkDead(c);
  // On an object being destroyed it stays in place (the object's walks go on
  // over that list) and is freed with the object.
  if (c.owner_->destroyed_) return;
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it == list.end()) return;
  W().graveComponents.push_back(std::move(*it));
  list.erase(it);
  StructureChanged(c.owner_);
  // The others on the object forget it; a notice may destroy more of them.
  std::vector<Ref<Component>> siblings;
  siblings.reserve(list.size());
  for (const auto& sibling : list) siblings.emplace_back(sibling.get());
  for (const Ref<Component>& sibling : siblings) {
    if (Component* s = sibling.Get(); s != nullptr && !s->destroyed_) {
      DispatchScope notice;
      Guarded(*s, [&] { s->OnComponentDestroyed(c); });
    }
  }
}

void Lifecycle::RequestDestroy(SceneObject& object) {
  if (object.destroyed_ || object.destroyQueued_) return;
  detail::World& w = W();
  if (!w.inFrame && w.depth == 0) {
    DestroyObjectNow(object);
    return;
  }
  object.destroyQueued_ = true;
  w.destroyObjects.emplace_back(object);
}

void Lifecycle::RequestDestroy(Component& component) {
  if (component.destroyed_ || component.destroyQueued_) return;
  if (component.isTransform_) {
    Log::Error("Can't destroy a Transform; destroy its object instead");
    return;
  }
  detail::World& w = W();
  if (!w.inFrame && w.depth == 0) {
    DestroyComponentNow(component);
    return;
  }
  component.destroyQueued_ = true;
  w.destroyComponents.emplace_back(component);
}

void Lifecycle::RunDeferredDestroys() {
  World& w = W();
  if (!w.delayed.empty()) {
    const double now = Time::time();
    for (std::size_t i = 0; i < w.delayed.size();) {
      if (w.delayed[i].at > now) {
        ++i;
        continue;
      }
      if (SceneObject* o = w.delayed[i].object.Get()) Destroy(*o);
      w.delayed[i] = std::move(w.delayed.back());
      w.delayed.pop_back();
    }
  }
  while (!w.destroyComponents.empty() || !w.destroyObjects.empty()) {
    for (std::size_t i = 0; i < w.destroyComponents.size(); ++i) {
      if (Component* c = w.destroyComponents[i].Get()) DestroyComponentNow(*c);
    }
    w.destroyComponents.clear();
    for (std::size_t i = 0; i < w.destroyObjects.size(); ++i) {
      if (SceneObject* o = w.destroyObjects[i].Get()) DestroyObjectNow(*o);
    }
    w.destroyObjects.clear();
  }
}

void Lifecycle::DestroyRoots(Scene& scene) {
  auto& roots = scene.roots_;
  while (!roots.empty()) DestroyObjectNow(*roots.front());
}

void Lifecycle::FreeGraveyard() {
  World& w = W();
  // Destructors may in turn destroy; keep going until nothing is left.
  while (!w.graveComponents.empty() || !w.graveObjects.empty() || !w.graveScenes.empty()) {
    auto components = std::move(w.graveComponents);
    auto objects = std::move(w.graveObjects);
    auto scenes = std::move(w.graveScenes);
    w.graveComponents.clear();
    w.graveObjects.clear();
    w.graveScenes.clear();
    components.clear();
    objects.clear();
    scenes.clear();
  }
}

void Lifecycle::MarkDead(Object& object) { object.MarkDead(); }

// ---- Hierarchy storage ------------------------------------------------------

std::unique_ptr<SceneObject> Lifecycle::NewObject(std::string name, Scene& scene) {
  auto object = std::make_unique<SceneObject>(SceneObject::Key{}, std::move(name), scene);
  Attach(*object, std::make_unique<Transform>());
  return object;
}

std::vector<std::unique_ptr<SceneObject>>& Lifecycle::Siblings(SceneObject& object) {
  return object.parent_ ? object.parent_->children_ : object.scene_->roots_;
}

std::unique_ptr<SceneObject> Lifecycle::Detach(SceneObject& object) {
  auto& siblings = Siblings(object);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  assert(it != siblings.end() && "Detach: the object is not where its parent says it is");
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  StructureChanged(&object, object.parent_);
  object.parent_ = nullptr;
  return owned;
}

void Lifecycle::SetSceneRecursive(SceneObject& object, Scene& scene) {
  object.scene_ = &scene;
  for (const auto& child : object.children_) SetSceneRecursive(*child, scene);
}

void Lifecycle::AttachTo(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene& scene) {
  StructureChanged(object.get(), parent);
  SceneObject& o = *object;
  if (parent != nullptr) {
    o.parent_ = parent;
    parent->children_.push_back(std::move(object));
    SetSceneRecursive(o, *parent->scene_);
    return;
  }
  scene.roots_.push_back(std::move(object));
  SetSceneRecursive(o, scene);
}

void Lifecycle::Unsuspend(std::span<SceneObject* const> roots) {
  for (SceneObject* r : roots) r->suspended_ = false;
  Refresh(roots);
}

// ---- Notices ----------------------------------------------------------------

void Lifecycle::HierarchyNotice(SceneObject* object, Hook hook) {
  if (object == nullptr || object->destroyed_) return;
  DispatchScope scope;
  for (Component* c : ComponentWalk(object->components_)) {
    if (c->awoken_ && !c->destroyed_) Call(*c, hook);
  }
}

void Lifecycle::Notify(void (*send)(Component&, bool), bool value) {
  DispatchScope scope;
  std::vector<Ref<Component>> targets;
  VisitComponents(FindMode::ActiveAndEnabled, &targets, [](void* context, Component& c) {
    if (c.enableCalled_ && !c.isTransform_) static_cast<std::vector<Ref<Component>>*>(context)->push_back(Ref<Component>(c));
    return true;
  });
  for (const auto& t : targets) {
    if (Component* c = t.Get()) send(*c, value);
  }
}

}  // namespace Engine::detail

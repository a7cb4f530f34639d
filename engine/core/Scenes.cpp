// Scene loading: the builder registry, single and additive loads, asynchronous
// loads advanced at the end of each frame, unloading, and finding by type.
#include "engine/core/Scenes.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace detail {

class SceneLoadOperation final : public AsyncOperation {
 public:
  bool loaded = false;  // the 0.9 point: built on request, waiting for activation
  void Hold() { SetProgress(0.9f); }
  void Finish() { MarkDone(); }
};

namespace {

struct Registry {
  std::map<std::string, SceneBuilder, std::less<>> builders;
  Event<Scene&, LoadMode> loaded;
  Event<Scene&> unloaded;
};

Registry& R() {
  static Registry registry;
  return registry;
}

bool Deferred() {
  const World& w = W();
  return w.inFrame || w.depth > 0;
}

// Every object of a loaded scene goes, then the scene: unloaded handlers see it
// empty, and what they make there goes with it.
void Retire(Scene& scene) {
  World& w = W();
  Lifecycle::DestroyRoots(scene);
  Lifecycle::Loaded(scene) = false;
  R().unloaded.Raise(scene);
  Lifecycle::DestroyRoots(scene);
  auto it = std::find_if(w.scenes.begin(), w.scenes.end(), [&](const auto& p) { return p.get() == &scene; });
  w.graveScenes.push_back(std::move(*it));
  w.scenes.erase(it);
}

}  // namespace

Scene& SceneForNewRoot() {
  World& w = W();
  return w.building ? *w.building : *w.active;
}

void LoadNow(const std::string& name, LoadMode mode) {
  auto found = R().builders.find(name);
  if (found == R().builders.end()) return;
  const SceneBuilder builder = found->second;
  World& w = W();
  DispatchScope scope;
  if (mode == LoadMode::Single) {
    // Every object of the loaded scenes goes, except those marked to survive.
    while (!w.scenes.empty()) Retire(*w.scenes.front());
  }
  w.scenes.push_back(std::make_unique<Scene>(name));
  Scene& scene = *w.scenes.back();
  if (mode == LoadMode::Single || w.active == nullptr) w.active = &scene;
  Scene* outer = w.building;
  w.building = &scene;
  try {
    builder(scene);
  } catch (const std::exception& e) {
    Log::Error("Building the scene '" + name + "' failed: " + e.what());
  }
  w.building = outer;
  if (!w.startupRan) {
    w.startupRan = true;
    RunStartupHooks();
  }
  if (mode == LoadMode::Single) TimeSceneLoaded();
  std::vector<SceneObject*> waiting;
  for (Scene* s : {&scene, w.persistent.get()}) {
    for (const auto& root : Lifecycle::Roots(*s)) {
      if (Lifecycle::Suspended(*root)) waiting.push_back(root.get());
    }
  }
  Lifecycle::Unsuspend(waiting);
  R().loaded.Raise(scene, mode);
}

void UnloadNow(const std::string& name) {
  World& w = W();
  Scene* scene = Scenes::GetSceneByName(name);
  if (scene == nullptr) return;
  if (w.scenes.size() <= 1) {
    Log::Error("Unloading the last loaded scene '" + name + "' is not supported");
    return;
  }
  DispatchScope scope;
  Retire(*scene);
  if (w.active == scene) w.active = w.scenes.front().get();
}

void ProcessSceneLoads(bool advanceAsync) {
  World& w = W();
  if (w.loads.empty()) return;
  // A load asked for by a quit or destroy hook at shutdown would bring a scene back to life.
  if (w.shuttingDown) {
    w.loads.clear();
    return;
  }
  std::swap(w.loads, w.loadsWork);
  for (PendingLoad& p : w.loadsWork) {
    if (p.operation && !advanceAsync) {
      w.loads.push_back(std::move(p));
      continue;
    }
    if (p.unload) {
      UnloadNow(p.name);
      continue;
    }
    if (!p.operation) {
      LoadNow(p.name, p.mode);
      continue;
    }
    if (!p.operation->loaded) {
      p.operation->loaded = true;
      p.operation->Hold();
    }
    if (!p.operation->allowSceneActivation()) {
      w.loads.push_back(std::move(p));
      continue;
    }
    LoadNow(p.name, p.mode);
    p.operation->Finish();
  }
  w.loadsWork.clear();
}

void ResetScenes() {
  R().builders.clear();
  R().loaded.Clear();
  R().unloaded.Clear();
}

void VisitComponents(FindMode mode, void* context, bool (*visit)(void*, Component&)) {
  const bool activeOnly = mode == FindMode::ActiveAndEnabled || mode == FindMode::ActiveObjects;
  const bool enabledOnly = mode == FindMode::ActiveAndEnabled || mode == FindMode::EnabledOnly;
  struct Walker {
    bool activeOnly, enabledOnly;
    void* context;
    bool (*visit)(void*, Component&);
    bool Walk(SceneObject& o) {
      if (activeOnly && !o.ActiveInHierarchy()) return true;
      for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (Lifecycle::IsGone(*c) || (enabledOnly && !c->enabled())) continue;
        if (!visit(context, *c)) return false;
      }
      for (int i = 0; i < o.ChildCount(); ++i) {
        if (!Walk(*o.GetChild(i))) return false;
      }
      return true;
    }
  } walker{activeOnly, enabledOnly, context, visit};
  World& w = W();
  for (std::size_t s = 0; s <= w.scenes.size(); ++s) {
    Scene& scene = s < w.scenes.size() ? *w.scenes[s] : *w.persistent;
    for (int r = 0; r < scene.RootCount(); ++r) {
      if (!walker.Walk(*scene.GetRoot(r))) return;
    }
  }
}

}  // namespace detail

using detail::W;

void Scenes::Register(std::string name, SceneBuilder builder) { detail::R().builders[std::move(name)] = std::move(builder); }

bool Scenes::IsRegistered(std::string_view name) { return detail::R().builders.contains(name); }

namespace {
// A load by a name no builder has is refused with an error.
bool Loadable(std::string_view name) {
  if (Scenes::IsRegistered(name)) return true;
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
  return false;
}
}  // namespace

bool Scenes::Load(std::string_view name, LoadMode mode) {
  if (!Loadable(name)) return false;
  if (detail::Deferred()) {
    W().loads.push_back(detail::PendingLoad{false, std::string(name), mode, nullptr});
    return true;
  }
  detail::LoadNow(std::string(name), mode);
  return true;
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(std::string_view name, LoadMode mode) {
  if (!Loadable(name)) return nullptr;
  auto operation = std::make_shared<detail::SceneLoadOperation>();
  W().loads.push_back(detail::PendingLoad{false, std::string(name), mode, operation});
  return operation;
}

bool Scenes::Unload(std::string_view name) {
  if (GetSceneByName(name) == nullptr) {
    Log::Warning("Scene '" + std::string(name) + "' is not loaded");
    return false;
  }
  if (SceneCount() <= 1) {
    Log::Error("Unloading the last loaded scene '" + std::string(name) + "' is not supported");
    return false;
  }
  if (detail::Deferred()) {
    W().loads.push_back(detail::PendingLoad{true, std::string(name), LoadMode::Single, nullptr});
    return true;
  }
  detail::UnloadNow(std::string(name));
  return true;
}

Scene& Scenes::ActiveScene() { return *W().active; }

bool Scenes::SetActiveScene(Scene& scene) {
  for (const auto& s : W().scenes) {
    if (s.get() != &scene) continue;
    W().active = &scene;
    return true;
  }
  return false;
}

int Scenes::SceneCount() { return static_cast<int>(W().scenes.size()); }

Scene* Scenes::GetSceneAt(int index) {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return W().scenes[static_cast<std::size_t>(index)].get();
}

Scene* Scenes::GetSceneByName(std::string_view name) {
  for (const auto& s : W().scenes) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

Scene& Scenes::PersistentScene() { return *W().persistent; }

Event<Scene&, LoadMode>& Scenes::sceneLoaded() { return detail::R().loaded; }

Event<Scene&>& Scenes::sceneUnloaded() { return detail::R().unloaded; }

}  // namespace Engine

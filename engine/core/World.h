// Internal to engine/core: the state behind the static facades (scenes, hook
// lists, routine scheduler, destroy queues) and the lifecycle dispatcher. Other
// folders never include this header.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"

namespace Engine {
class Backend;
class GuiPassDriver;
}  // namespace Engine

namespace Engine::detail {

enum HookIndex { kFixedHook = 0, kUpdateHook = 1, kLateHook = 2, kGuiHook = 3, kStartHook = 4 };

// Components registered for one per-frame hook. Removal leaves a hole, so a walk
// in progress stays valid; holes are closed once no walk is running.
struct HookList {
  std::vector<Component*> items;
  int walking = 0;
  bool holes = false;
};

class SceneLoadOperation;

struct PendingLoad {
  bool unload = false;
  std::string name;
  LoadMode mode = LoadMode::Single;
  std::shared_ptr<SceneLoadOperation> operation;  // nullptr for a plain Load
};

struct DelayedDestroy {
  Ref<SceneObject> object;
  double at = 0.0;
};

// Members are destroyed bottom-up: objects go before the lists they unregister from.
struct World {
  HookList lists[kHookLists];
  std::vector<RoutineState*> routines;
  int routineWalking = 0;
  bool routineHoles = false;
  std::uint64_t tick = 0;
  std::vector<Ref<SceneObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  std::vector<DelayedDestroy> delayed;
  std::vector<PendingLoad> loads;
  std::vector<PendingLoad> loadsWork;
  int depth = 0;
  bool inFrame = false;
  bool flushing = false;
  bool startupRan = false;
  bool shuttingDown = false;
  Backend* backend = nullptr;
  GuiPassDriver* gui = nullptr;
  Scene* active = nullptr;
  Scene* building = nullptr;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> prototypes;
  std::vector<std::unique_ptr<SceneObject>> graveObjects;
  std::vector<std::unique_ptr<Component>> graveComponents;
  std::vector<std::unique_ptr<Scene>> graveScenes;

  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();
};

World& W();
void ResetWorld();

// Keeps memory of destroyed objects until no hook is running.
struct DispatchScope {
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};

struct Lifecycle {
  using Hook = void (Component::*)();
  static void Call(Component& c, Hook hook);
  static void CallPause(Component& c, bool paused);
  static void CallFocus(Component& c, bool focused);
  static void CallQuit(Component& c);

  static void Register(Component& c, int list);
  static void Unregister(Component& c, int list);
  // Into every per-frame list whose hook it overrides (once started).
  static void RegisterSteps(Component& c);
  // Out of every list, the start list included.
  static void UnregisterAll(Component& c);
  static void Compact(HookList& list);
  static void WalkList(int list);
  static void RunStarts();

  static void Enable(Component& c);
  static void Disable(Component& c);
  // Move the counters behind SceneObject::StructureVersion and ActivityVersion; a
  // structure change also gives the objects it touched a new StructureStamp.
  static void StructureChanged(SceneObject* a = nullptr, SceneObject* b = nullptr);
  static void ActivityChanged();
  static std::uint64_t StructureVersion();
  static std::uint64_t ActivityVersion();
  static void Attach(SceneObject& object, std::unique_ptr<Component> component);
  static void SetEnabled(Component& c, bool enabled);

  // Recomputes the inherited flag below roots (whose parents did not change) and
  // runs creation then enable hooks for what became active, or disable hooks
  // for what became inactive.
  static void Refresh(std::span<SceneObject* const> roots);
  static void Refresh(SceneObject& root) {
    SceneObject* r = &root;
    Refresh(std::span<SceneObject* const>(&r, 1));
  }
  static void CollectFlips(SceneObject& object, bool parentActive, std::vector<SceneObject*>& on, std::vector<SceneObject*>& off);
  static void RunActivation(const std::vector<SceneObject*>& on);
  static void RunDeactivation(const std::vector<SceneObject*>& off);

  static void StopRoutines(Component& c);
  static void DestroyObjectNow(SceneObject& object);
  static void DestroyComponentNow(Component& component);
  static void RequestDestroy(SceneObject& object);
  static void RequestDestroy(Component& component);
  static void RunDeferredDestroys();
  // Destroys the scene's roots (and what their hooks make there) until none is left.
  static void DestroyRoots(Scene& scene);
  static void FreeGraveyard();

  static std::unique_ptr<SceneObject> NewObject(std::string name, Scene& scene);
  static std::unique_ptr<SceneObject> Detach(SceneObject& object);
  static void AttachTo(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene& scene);
  static void SetSceneRecursive(SceneObject& object, Scene& scene);
  static std::vector<std::unique_ptr<SceneObject>>& Siblings(SceneObject& object);
  static void MarkDead(Object& object);
  static void Unsuspend(std::span<SceneObject* const> roots);
  static bool IsLive(const Scene& scene);
  static std::vector<std::unique_ptr<SceneObject>>& Roots(Scene& scene) { return scene.roots_; }
  static bool& Building(Scene& scene) { return scene.building_; }
  static bool& Loaded(Scene& scene) { return scene.loaded_; }
  static bool& Suspended(SceneObject& o) { return o.suspended_; }
  static std::string& TemplateName(SceneObject& o) { return o.templateName_; }
  // An application notice (pause, focus, quit) to the components active and
  // enabled when it begins, in find order.
  static void Notify(void (*send)(Component&, bool), bool value);
  static void HierarchyNotice(SceneObject* object, Hook hook);
  static std::vector<std::shared_ptr<RoutineState>>& Routines(Component& c) { return c.routines_; }
  static bool IsGone(const Component& c) { return c.destroyed_ || c.owner_ == nullptr; }
};

// Routine scheduler (Routine.cpp).
void ResumeRoutines(WaitKind phase);
void KillRoutine(RoutineState& state);
std::shared_ptr<RoutineState> StartRoutineOn(Component& owner, Routine routine);
void ClearRoutines();

// Time control (Time.cpp).
void TimeBeginFrame();
bool TimeNextFixedStep();
void TimeEndFixedSteps();
void TimeSceneLoaded();

// Scenes (Scenes.cpp).
// Plain loads and unloads only, or also the asynchronous loads (once a frame).
void ProcessSceneLoads(bool advanceAsync = true);
void LoadNow(const std::string& name, LoadMode mode);
void UnloadNow(const std::string& name);
Scene& SceneForNewRoot();
void RunStartupHooks();
void ResetStartup();
void ResetTemplates();
void ResetAssets();
void ResetScenes();
void ResetApplication();

}  // namespace Engine::detail

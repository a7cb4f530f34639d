// Scenes: scenes as named builder functions, loaded single (every object of the
// loaded scenes is destroyed, except those marked to survive) or additive. A load
// requested during a frame is carried out at the end of that frame; outside a
// frame, at once, or from inside a hook when the outermost hook call returns. All
// creation hooks of a loaded scene run before any start hook.
// LoadAsync holds progress at 0.9 until allowSceneActivation is set. Unknown names
// log an error and load nothing. Finding by type walks every loaded scene and
// then the scene of surviving objects; its default mode is ActiveObjects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace Engine {

class Component;

enum class LoadMode { Single, Additive };

// Which components a find by type answers.
enum class FindMode {
  ActiveAndEnabled,  // enabled components on objects active in the hierarchy
  ActiveObjects,     // every component on active objects, disabled ones included
  EnabledOnly,       // enabled components, on active and inactive objects
  All,               // everything, inactive objects included
};

using SceneBuilder = std::function<void(Scene& scene)>;

class Scenes {
 public:
  // Registering a name again replaces its builder.
  static void Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);
  // False (and an error logged) when no builder has that name.
  static bool Load(std::string_view name, LoadMode mode = LoadMode::Single);
  // nullptr (and an error logged) when no builder has that name.
  static std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  // Unloads the first loaded scene of that name; the last loaded scene stays.
  static bool Unload(std::string_view name);

  static Scene& ActiveScene();
  static bool SetActiveScene(Scene& scene);
  // Loaded scenes in load order; the scene of surviving objects is not counted.
  static int SceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);
  static Scene& PersistentScene();

  static Event<Scene&, LoadMode>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();
};

namespace detail {
// Visits components across loaded scenes in scene, root and depth-first order
// until visit returns false.
void VisitComponents(FindMode mode, void* context, bool (*visit)(void* context, Component& component));
}  // namespace detail

template <class T>
T* FindObjectOfType(FindMode mode = FindMode::ActiveObjects) {
  T* found = nullptr;
  detail::VisitComponents(mode, &found, [](void* context, Component& c) {
    T* t = dynamic_cast<T*>(&c);
    if (t == nullptr) return true;
    *static_cast<T**>(context) = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(FindMode mode = FindMode::ActiveObjects) {
  std::vector<T*> found;
  detail::VisitComponents(mode, &found, [](void* context, Component& c) {
    if (T* t = dynamic_cast<T*>(&c)) static_cast<std::vector<T*>*>(context)->push_back(t);
    return true;
  });
  return found;
}

}  // namespace Engine

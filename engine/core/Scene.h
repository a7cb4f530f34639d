// Scene: one loaded scene, owning its root objects in order. Scenes are made by
// Scenes::Load from named builders; a Scene reference is valid while the scene
// stays loaded. The scene named "DontDestroyOnLoad" holds objects marked to
// survive single loads and is never unloaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
namespace detail {
struct Lifecycle;
}

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  SceneObject* GetRoot(int index) const;  // nullptr when out of range
  std::vector<SceneObject*> GetRootObjects() const;
  int Handle() const { return handle_; }

 private:
  friend struct detail::Lifecycle;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  int handle_;
  bool loaded_ = true;
  bool building_ = false;
};

}  // namespace Engine

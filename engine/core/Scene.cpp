#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace Engine {
namespace {
int nextHandle = 0;
}

Scene::Scene(std::string name) : name_(std::move(name)), handle_(++nextHandle) {}

Scene::~Scene() = default;

SceneObject* Scene::GetRoot(int index) const {
  if (index < 0 || index >= RootCount()) return nullptr;
  return roots_[static_cast<std::size_t>(index)].get();
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& r : roots_) roots.push_back(r.get());
  return roots;
}

}  // namespace Engine

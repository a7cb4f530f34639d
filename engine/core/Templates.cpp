#include "engine/core/Templates.h"

#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Registry {
  std::map<std::string, TemplateFactory, std::less<>> factories;
  std::map<std::string, Ref<SceneObject>, std::less<>> prototypes;
};

Registry& R() {
  static Registry registry;
  return registry;
}

using detail::Lifecycle;

// Takes its own copy of the factory: a factory may register templates, its own name's included.
SceneObject& Build(const std::string& name, TemplateFactory factory, SceneObject* parent, Scene& scene) {
  auto owned = Lifecycle::NewObject(name, scene);
  SceneObject& root = *owned;
  Lifecycle::Suspended(root) = true;
  Lifecycle::TemplateName(root) = name;
  Lifecycle::AttachTo(std::move(owned), parent, scene);
  try {
    factory(root);
  } catch (const std::exception& e) {
    Log::Error("Building the template '" + name + "' failed: " + e.what());
  }
  return root;
}

}  // namespace

void Templates::Register(std::string name, TemplateFactory factory) {
  R().prototypes.erase(name);
  R().factories[std::move(name)] = std::move(factory);
}

bool Templates::Exists(std::string_view name) { return R().factories.contains(name); }

Ref<SceneObject> Templates::Instantiate(std::string_view name, SceneObject* parent) {
  return Make(name, parent, nullptr, nullptr);
}

Ref<SceneObject> Templates::Instantiate(std::string_view name, SceneObject* parent, const Vector3& position,
                                        const Quaternion& rotation, bool active) {
  return Make(name, parent, &position, &rotation, active);
}

Ref<SceneObject> Templates::Make(std::string_view name, SceneObject* parent, const Vector3* position, const Quaternion* rotation,
                                 bool active) {
  auto found = R().factories.find(name);
  if (found == R().factories.end()) {
    Log::Error("The template '" + std::string(name) + "' does not exist");
    return {};
  }
  if (parent != nullptr && !parent->IsAlive()) parent = nullptr;
  detail::DispatchScope scope;
  Scene& scene = parent ? parent->scene() : detail::SceneForNewRoot();
  SceneObject& root = Build(found->first, found->second, parent, scene);
  if (position != nullptr) root.transform().SetPositionAndRotation(*position, *rotation);
  if (!active) root.SetActive(false);  // still suspended: no hook runs
  // At the root of a scene being built, the scene's activation wakes it.
  if (parent == nullptr && detail::W().building == &scene) return Ref<SceneObject>(root);
  Lifecycle::Suspended(root) = false;
  Lifecycle::Refresh(root);
  return Ref<SceneObject>(root);
}

Ref<SceneObject> Templates::Clone(const SceneObject& original, SceneObject* parent) {
  if (original.TemplateName().empty()) {
    Log::Error("The object '" + original.Name() + "' was not made from a template and can't be cloned");
    return {};
  }
  return Instantiate(original.TemplateName(), parent);
}

Ref<SceneObject> Templates::Clone(const SceneObject& original, SceneObject* parent, const Vector3& position,
                                  const Quaternion& rotation, bool active) {
  if (original.TemplateName().empty()) {
    Log::Error("The object '" + original.Name() + "' was not made from a template and can't be cloned");
    return {};
  }
  return Instantiate(original.TemplateName(), parent, position, rotation, active);
}

SceneObject* Templates::Prototype(std::string_view name) {
  auto known = R().prototypes.find(name);
  if (known != R().prototypes.end() && known->second) return known->second.Get();
  auto found = R().factories.find(name);
  if (found == R().factories.end()) return nullptr;
  detail::DispatchScope scope;
  SceneObject& root = Build(found->first, found->second, nullptr, *detail::W().prototypes);
  R().prototypes[found->first] = Ref<SceneObject>(root);
  return &root;
}

namespace detail {
void ResetTemplates() {
  R().factories.clear();
  R().prototypes.clear();
}
}  // namespace detail

}  // namespace Engine

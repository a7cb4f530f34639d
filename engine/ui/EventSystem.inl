// Template parts of EventSystem.h.
#pragma once

#include "engine/core/SceneObject.h"

namespace Engine::UI {

template <class T, class F>
bool ExecuteEvent(SceneObject& object, F&& fn) {
  if (!object.ActiveInHierarchy()) return false;
  // Collect first: a handler may add or remove components.
  std::vector<Ref<Component>> targets;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (dynamic_cast<T*>(c) != nullptr && c->isActiveAndEnabled()) targets.emplace_back(c);
  }
  for (const auto& ref : targets) {
    if (Component* c = ref.Get(); c != nullptr && c->isActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
  }
  return !targets.empty();
}

template <class T>
SceneObject* EventSystem::GetEventHandler(SceneObject* start) {
  for (SceneObject* o = start; o != nullptr; o = o->Parent()) {
    for (int i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (dynamic_cast<T*>(c) != nullptr && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

}  // namespace Engine::UI

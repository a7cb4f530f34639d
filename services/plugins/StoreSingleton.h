// The singleton rule of the store stand-ins: the first component becomes the
// instance (surviving scene loads at the scene root); a later one at the root
// destroys its object, one under a parent stays inert.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Plugins {

// True when the component became the instance.
template <class T>
bool Claim(Engine::Ref<T>& instance, T& component) {
  const bool atRoot = component.gameObject().Parent() == nullptr;
  if (instance) {
    if (atRoot) Engine::Destroy(component.gameObject());
    return false;
  }
  instance = Engine::Ref<T>(&component);
  if (atRoot) component.gameObject().DontDestroyOnLoad();
  return true;
}

}  // namespace Tarvo::Plugins

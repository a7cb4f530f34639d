/*
 * Walks a transform tree by recursion and force-loads the inline mesh of each object it meets,
 * from the manager's own transform down.
 */
#include "io/InlineMeshManager.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "io/InlineMesh.h"

namespace Tarvo::Framework::Modules {

void InlineMeshManager::Start() { Load(); }

void InlineMeshManager::Load() { Load(transform()); }

void InlineMeshManager::Load(Engine::Transform& t) {
  if (InlineMesh* inlineMesh = t.gameObject().GetComponent<InlineMesh>()) {
    // Covers this object's load only, so the loop below still reaches its children after a
    // failure.
    try {
      inlineMesh->Load(true);
    } catch (const Engine::Exception& e) {
      Engine::Log::Error("Can't load the inline mesh of '" + t.gameObject().Name() + "': " + e.what());
    }
  }
  for (int i = 0; i < t.childCount(); ++i) {
    if (Engine::Transform* child = t.GetChild(i)) Load(*child);
  }
}

}  // namespace Tarvo::Framework::Modules

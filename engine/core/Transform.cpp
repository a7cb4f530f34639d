#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace Engine {

SceneObject* Transform::parentObject() const { return gameObject().Parent(); }

int Transform::childCount() const { return gameObject().ChildCount(); }

}  // namespace Engine

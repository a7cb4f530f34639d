// Transform: the pose of a scene object, always its first component. The
// hierarchy itself (parent, children, sibling order) lives on SceneObject; the
// transform answers the local and world pose. A Transform is never destroyed on
// its own: it goes with its object.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class Transform : public Component {
 public:
  Transform() = default;

  SceneObject* parentObject() const;
  int childCount() const;

 protected:
  friend class SceneObject;
  // Called before the object moves under a new parent (nullptr: the scene root).
  virtual void OnParentChanging(SceneObject* newParent, bool worldPositionStays) {}
  virtual void OnParentChanged() {}
};

}  // namespace Engine

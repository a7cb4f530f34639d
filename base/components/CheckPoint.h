// CheckPoint: restores a scene to a known stage - moves listed objects to listed
// places, then switches listed objects off, then others on (an object in both
// lists ends up on). CheckPoint::Apply(index) applies the scene's check point with
// that number, or warns when there is none. Objects are weak references set in
// the scene; empty entries, and those destroyed since, are skipped.
#pragma once

#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework {

class CheckPoint : public StaticBehaviour {
 public:
  struct MoveTo {
    std::string Name;
    Engine::Ref<Engine::SceneObject> Object;
    Engine::Ref<Engine::Transform> Destination;
    bool UseRotation = false;
    void Move() const;
  };

  int Index = 0;
  std::vector<MoveTo> Moves;
  std::vector<Engine::Ref<Engine::SceneObject>> Deactivates;
  std::vector<Engine::Ref<Engine::SceneObject>> Activates;

  virtual int Compare(const CheckPoint* x, const CheckPoint* y) const;
  virtual void Apply();
  static void Apply(int checkPointIndex);
};

}  // namespace Tarvo::Framework

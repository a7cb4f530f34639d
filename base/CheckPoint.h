// CheckPoint: restores a scene to a known stage - moves listed objects to listed
// places, then switches listed objects off, then others on (an object in both
// lists ends up on). CheckPoint::Apply(index) applies the scene's check point with
// that number, or warns when there is none. Objects are non-owning references set
// in the scene; empty entries are skipped.
#pragma once

#include <string>
#include <vector>

#include "base/StaticBehaviour.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework {

class CheckPoint : public StaticBehaviour {
 public:
  struct MoveTo {
    std::string Name;
    Engine::SceneObject* Object = nullptr;
    Engine::Transform* Destination = nullptr;
    bool UseRotation = false;
    void Move() const;
  };

  int Index = 0;
  std::vector<MoveTo> Moves;
  std::vector<Engine::SceneObject*> Deactivates;
  std::vector<Engine::SceneObject*> Activates;

  virtual int Compare(const CheckPoint* x, const CheckPoint* y) const;
  virtual void Apply();
  static void Apply(int checkPointIndex);
};

}  // namespace Tarvo::Framework

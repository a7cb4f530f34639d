// StepTrigger: a trigger volume of a race course carrying a step number; the
// scene's StepContainer puts it on the course (PathIndex 0, 1, 2...; -1 off the
// course). It hands every Racer that enters it (on the collider's object, else in
// its children, else in its parents) to Racer::TryPass.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "input/triggers/Trigger.h"

namespace Engine {
class Collider;
}

namespace Tarvo::Game::Racing {

class StepTrigger : public Framework::Triggers::Trigger {
 public:
  int Step = 0;
  // The place on the active course; -1 off the course.
  float PathIndex = -1.0f;

  // By Step, ascending.
  int Compare(const StepTrigger& x, const StepTrigger& y) const;
  // Step against an int; any other value is a std::bad_any_cast.
  int CompareTo(const std::any& obj) const;
  // The distance from `point` to the nearest of its colliders; the largest float without one.
  float DistanceFrom(const Engine::Vector3& point) const;

 protected:
  void GetReferences() override;
  bool OnEnter(Engine::Collider& other) override;

 private:
  std::vector<Engine::Ref<Engine::Collider>> _Colliders;
};

}  // namespace Tarvo::Game::Racing

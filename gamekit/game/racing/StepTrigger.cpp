/*
 * Orders triggers by step number, measures how far a point is from a trigger and reports the
 * racers that enter it. GetReferences fills the collider list that DistanceFrom reads, so the
 * distance stays at the largest float until it has run.
 */
#include "gamekit/game/racing/StepTrigger.h"

#include <algorithm>
#include <any>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "gamekit/game/racing/RaceManager.h"

namespace Tarvo::Game::Racing {

int StepTrigger::Compare(const StepTrigger& x, const StepTrigger& y) const {
  return x.Step < y.Step ? -1 : (x.Step > y.Step ? 1 : 0);
}

int StepTrigger::CompareTo(const std::any& obj) const {
  const int other = std::any_cast<int>(obj);
  return Step < other ? -1 : (Step > other ? 1 : 0);
}

float StepTrigger::DistanceFrom(const Engine::Vector3& point) const {
  float best = std::numeric_limits<float>::max();
  for (const auto& c : _Colliders) {
    if (c) best = std::min(best, Engine::Vector3::Distance(point, c->ClosestPoint(point)));
  }
  return best;
}

void StepTrigger::GetReferences() {
  Trigger::GetReferences();
  // Colliders added to the object afterwards count only once this has run again.
  const std::vector<Engine::Collider*> found = gameObject().GetComponents<Engine::Collider>();
  _Colliders.assign(found.begin(), found.end());
}

bool StepTrigger::OnEnter(Engine::Collider& other) {
  Engine::SceneObject& o = other.gameObject();
  Racer* racer = o.GetComponent<Racer>();
  if (racer == nullptr) racer = o.GetComponentInChildren<Racer>();
  if (racer == nullptr) racer = o.GetComponentInParent<Racer>();
  // The pass is tried before the base class handles the entry, so the base's answer cannot hold it
  // back.
  if (racer != nullptr) racer->TryPass(*this);
  return Trigger::OnEnter(other);
}

}  // namespace Tarvo::Game::Racing

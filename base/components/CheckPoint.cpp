/*
 * Applies a check point by moving its objects first and switching them off and on afterwards. The
 * static Apply collects the scene's check points, sorts them by Index and runs the first match.
 */
#include "base/components/CheckPoint.h"

#include "base/helpers/ArrayUtil.h"
#include "base/helpers/Utility.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework {

void CheckPoint::MoveTo::Move() const {
  Engine::SceneObject* object = Object.Get();
  const Engine::Transform* destination = Destination.Get();
  // An entry lacking either end is skipped whole, while the other moves still run.
  if (object == nullptr || destination == nullptr) return;
  object->transform().SetPosition(destination->position());
  if (UseRotation) object->transform().SetRotation(destination->rotation());
}

int CheckPoint::Compare(const CheckPoint* x, const CheckPoint* y) const {
  // Compares instead of subtracting, which could overflow for indices far apart.
  return x->Index < y->Index ? -1 : (x->Index > y->Index ? 1 : 0);
}

void CheckPoint::Apply() {
  for (const MoveTo& move : Moves) move.Move();
  // Each list is read live: switching one object may destroy another listed one.
  for (const auto& o : Deactivates) {
    if (Engine::SceneObject* live = o.Get()) live->SetActive(false);
  }
  for (const auto& o : Activates) {
    if (Engine::SceneObject* live = o.Get()) live->SetActive(true);
  }
}

void CheckPoint::Apply(int checkPointIndex) {
  std::vector<CheckPoint*> points = Engine::FindObjectsOfType<CheckPoint>();
  // Also keeps front() from being called on an empty list.
  if (points.size() >= 2) {
    const CheckPoint* comparer = points.front();
    ArrayUtil::QuickSort<CheckPoint*>(points, [comparer](CheckPoint* const& x, CheckPoint* const& y) { return comparer->Compare(x, y); });
  }
  for (CheckPoint* point : points) {
    if (point->Index != checkPointIndex) continue;
    point->Apply();
    // Stops at the first match, so of several points with the same index only one is applied.
    return;
  }
  Engine::Log::Warning("Could not find CheckPoint with index of " + std::to_string(checkPointIndex) + " to apply");
}

}  // namespace Tarvo::Framework

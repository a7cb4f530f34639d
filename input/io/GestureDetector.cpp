/*
 * Keeps the list of touches a detector follows, claims and releases them through their locks, and
 * gathers newly landed fingers until a gesture has enough to start. The list holds handles, so the
 * helpers fetch each record anew and cope with one that is gone. LockerGestureDetector::Update
 * drives them: it prunes and locks what it already holds, tops up from the provider, calls
 * BeginDetection when the count is reached, then Detection. A short count leaves the list in place
 * but unlocked, so the next Update goes on from it.
 */
#include "input/io/GestureDetector.h"

#include <algorithm>

namespace Tarvo::Framework::IO {

void GestureDetector::SetIsEnabled(bool enabled) {
  if (enabled == _IsEnabled) return;
  _IsEnabled = enabled;
  if (!enabled) Reset();
}

void GestureDetector::Reset() {
  // Unlocking walks the list, so it has to come before the clear; the other way round the locks
  // would stay with no handle left to release them.
  UnlockTrackingTouches();
  _TrackingTouches.clear();
}

Engine::Vector2 GestureDetector::TouchLocation() const {
  Engine::Vector2 sum(0, 0);
  int count = 0;
  for (const TouchHandle& h : _TrackingTouches) {
    if (const auto t = h.Get()) {
      sum = sum + t->Position();
      ++count;
    }
  }
  // Divides by the touches still there, not by the list size: with three handles of which one is
  // gone, (0, 0) and (10, 20) give (5, 10).
  return count == 0 ? Engine::Vector2(0, 0) : sum / static_cast<float>(count);
}

TouchState* GestureDetector::GetTrackingToucheByIndex(int index) const {
  if (index < 0 || index >= TrackingToucheCount()) return nullptr;
  return _TrackingTouches[static_cast<std::size_t>(index)].Get();
}

std::vector<Engine::Vector2> GestureDetector::GetPositionOfTrackingTouches() const {
  std::vector<Engine::Vector2> positions;
  positions.reserve(_TrackingTouches.size());
  for (const TouchHandle& h : _TrackingTouches) {
    // Lost records are skipped, so the result can be shorter than the tracked count and its
    // indexes need not match GetTrackingToucheByIndex.
    if (const auto t = h.Get()) positions.push_back(t->Position());
  }
  return positions;
}

float GestureDetector::DistanceBetweenTrackedTouches(int touch1, int touch2) const {
  const TouchState* a = GetTrackingToucheByIndex(touch1);
  const TouchState* b = GetTrackingToucheByIndex(touch2);
  if (a == nullptr || b == nullptr) return 0;
  return Engine::Vector2::Distance(a->Position(), b->Position());
}

void GestureDetector::LockTrackingTouches() {
  // A finger this detector holds already stays held: locking it again would throw
  // (a rotation whose Origin is cleared while it holds its finger now wants two).
  for (const TouchHandle& h : _TrackingTouches) {
    const auto t = h.Get();
    if (t && !t->IsLockedBy(this)) t->Lock(this);
  }
}

void GestureDetector::UnlockTrackingTouches() {
  for (const TouchHandle& h : _TrackingTouches) {
    const auto t = h.Get();
    if (t && t->IsLockedBy(this)) t->UnLock(this);
  }
}

void GestureDetector::RemoveInvalidTouches() {
  std::erase_if(_TrackingTouches, [this](const TouchHandle& h) {
    const auto t = h.Get();
    return !t || !t->IsValidFor(this);
  });
}

bool GestureDetector::IsTrackingTouchesValid() const {
  // An empty list counts as valid, as all_of is true over nothing.
  return std::all_of(_TrackingTouches.begin(), _TrackingTouches.end(), [this](const TouchHandle& h) {
    const auto t = h.Get();
    return t && t->IsValidFor(this);
  });
}

bool GestureDetector::IsAnyTrackingTouchesMoved() const {
  return std::any_of(_TrackingTouches.begin(), _TrackingTouches.end(), [](const TouchHandle& h) {
    const auto t = h.Get();
    return t && t->Phase() == TouchPhase::Moved;
  });
}

// A lost record counts as a finger that ended.
bool GestureDetector::IsAnyTrackingTouchesEnded() const {
  return std::any_of(_TrackingTouches.begin(), _TrackingTouches.end(), [](const TouchHandle& h) {
    const auto t = h.Get();
    return !t || t->Phase() == TouchPhase::Ended;
  });
}

void GestureDetector::UseTouches() {
  for (const TouchHandle& h : _TrackingTouches) {
    if (const auto t = h.Get()) t->Use();
  }
}

GestureDetectionResult LockerGestureDetector::Update(ITouchStateProvider& provider) {
  const int needed = FingerCount();
  if (TrackingToucheCount() < needed) {
    RemoveInvalidTouches();
    LockTrackingTouches();
    // The provider appends to the list it is given, so leftovers of the last call must go first.
    _Free.clear();
    provider.GetFreeTouches(TouchPhase::Began, BoundaryFrame, Excludes, _Free);
    for (TouchState* t : _Free) {
      if (TrackingToucheCount() == needed) break;
      // Locked by an earlier pick of this walk: not free any more.
      if (t->IsLocked() || t->IsUsed()) continue;
      TrackTouch(*t);
      t->Lock(this);
    }
    if (TrackingToucheCount() != needed) {
      UnlockTrackingTouches();
      return GestureDetectionResult::None;
    }
    BeginDetection();
  }
  // The count is checked again because BeginDetection may have changed the list.
  const GestureDetectionResult result =
      TrackingToucheCount() == needed ? Detection() : GestureDetectionResult::None;
  if (!_LockTouches) UnlockTrackingTouches();
  return result;
}

}  // namespace Tarvo::Framework::IO

/*
 * Recognises swipes, pinches, turns and plain touches from the fingers that the base class tracks.
 * BeginDetection records the starting point, distance or angle; Detection then compares the
 * current fingers with it, raises events through the On methods and answers with a
 * GestureDetectionResult. Swipe and scale measure against the start of the gesture, while rotation
 * and touch add up steps from the previous reading. Leftovers of an earlier gesture are cleared in
 * Reset or BeginDetection, so a new one has to pass through them first.
 */
#include "input/io/SwipeScaleRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework::IO {

namespace {
float Now() { return Engine::Time::time(); }
bool Has(SwipeDirection set, SwipeDirection d) { return (set & d) != SwipeDirection::None; }
}  // namespace

// ---- swipe ---------------------------------------------------------------------

void SwipeGestureDetector::SetSwipesToDetect(SwipeDirection directions) {
  if (directions == SwipeDirection::None) throw Engine::ArgumentException("Invalid SwipeDirection to detect");
  _SwipesToDetect = directions;
}

// Directions are struck off during a stroke, so the working set is refilled from _SwipesToDetect
// for the next one.
void SwipeGestureDetector::BeginDetection() {
  _SwipeDetectionState = _SwipesToDetect;
  _StartPoint = TouchLocation();
  _StartTime = Now();
}

// Tests one direction, with distance along it and variance across it. A stroke that is long enough
// but strays too far loses the direction for good, so straightening up later does not bring it
// back; one that is still too short leaves it open.
bool SwipeGestureDetector::CheckForEvent(SwipeDirection dir, float distance, float variance) {
  if (!Has(_SwipeDetectionState, dir) || !(distance > _MinimumDistance)) return false;
  if (variance <= _AllowedVariance) {
    _DetectedSwipeDirection = dir;
    // Scaled time stands still at time scale 0: no time passed gives no speed, not infinity.
    const float elapsed = Now() - _StartTime;
    OnSwipe(dir, elapsed > 0 ? distance / elapsed : 0.0f);
    return true;
  }
  _SwipeDetectionState = _SwipeDetectionState & ~dir;
  return false;
}

// Judges a stroke twice: the latest movement removes the directions it runs against, then the
// whole way from _StartPoint is tested for length and straightness. The lift is checked first, so
// a stroke has to qualify while the fingers are still down.
GestureDetectionResult SwipeGestureDetector::Detection() {
  if (IsAnyTrackingTouchesEnded()) {
    UnlockTrackingTouches();
    return GestureDetectionResult::Failed;
  }
  if (Now() - _StartTime > _TimeToSwipe) return GestureDetectionResult::Failed;
  for (int i = 0; i < FingerCount() && i < TrackingToucheCount(); ++i) {
    const TouchState* touch = GetTrackingToucheByIndex(i);
    if (touch == nullptr || !touch->IsValidFor(this)) return GestureDetectionResult::Failed;
    const TouchState& t = *touch;
    const Engine::Vector2 d = t.DeltaPosition();
    // However small, one step to the right rules out Left for this stroke; with several fingers, a
    // step by one of them is enough.
    if (d.x > 0) _SwipeDetectionState = _SwipeDetectionState & ~SwipeDirection::Left;
    if (d.x < 0) _SwipeDetectionState = _SwipeDetectionState & ~SwipeDirection::Right;
    if (d.y < 0) _SwipeDetectionState = _SwipeDetectionState & ~SwipeDirection::Up;
    if (d.y > 0) _SwipeDetectionState = _SwipeDetectionState & ~SwipeDirection::Down;
  }
  const Engine::Vector2 at = TouchLocation();
  const float dx = std::fabs(_StartPoint.x - at.x);
  const float dy = std::fabs(_StartPoint.y - at.y);
  if (dx > dy) {
    // A slanting stroke is left undecided: 50 across and 40 up is a ratio of 1.25, below the
    // default 1.5, so the detector waits for a clearer direction. With dy at 0 the float division
    // gives infinity, which passes.
    if (DirectionThreshold > 1 && dx / dy < DirectionThreshold) return GestureDetectionResult::None;
    // The pruning above has struck off the way the fingers did not go.
    if (CheckForEvent(SwipeDirection::Left, dx, dy)) return GestureDetectionResult::Detected;
    if (CheckForEvent(SwipeDirection::Right, dx, dy)) return GestureDetectionResult::Detected;
  } else {
    // Equal distances land here too. Before any movement this is 0 / 0, a NaN that fails the
    // comparison, and CheckForEvent then refuses the zero distance.
    if (DirectionThreshold > 1 && dy / dx < DirectionThreshold) return GestureDetectionResult::None;
    if (CheckForEvent(SwipeDirection::Up, dy, dx)) return GestureDetectionResult::Detected;
    if (CheckForEvent(SwipeDirection::Down, dy, dx)) return GestureDetectionResult::Detected;
  }
  return GestureDetectionResult::None;
}

void SwipeGestureDetector::OnSwipe(SwipeDirection direction, float swipeVelocity) {
  if (Swipe.Empty()) return;
  Swipe.Raise(this, SwipeGestureEventArgs(FingerCount(), GetPositionOfTrackingTouches(), _StartPoint, direction,
                                          swipeVelocity));
}

// ---- scale ---------------------------------------------------------------------

void ScaleGestureDetector::Reset() {
  // Zero stands for no change of distance yet; Detection reads it to choose between None and
  // Detecting, or between Failed and Detected.
  _TotalScale = 0;
  LockerGestureDetector::Reset();
}

void ScaleGestureDetector::BeginDetection() {
  _IntialDistance = _PreviousDistance = DistanceBetweenTrackedTouches(0, 1);
  OnScaleStart();
}

GestureDetectionResult ScaleGestureDetector::Detection() {
  if (!IsTrackingTouchesValid()) return GestureDetectionResult::Failed;
  bool step = false;
  // Starting distances below 1 are refused, which keeps the divisor away from zero. Fingers 100
  // apart at the start and 150 now give a total of 1.5.
  if (_IntialDistance >= 1 && IsAnyTrackingTouchesMoved()) {
    const float d = DistanceBetweenTrackedTouches(0, 1);
    if (d != _PreviousDistance) {
      _PreviousDistance = d;
      _TotalScale = d / _IntialDistance;
      step = true;
    }
  }
  // The lift is tested before OnScale, so movement arriving with it updates the total but raises
  // no Scale event.
  if (IsAnyTrackingTouchesEnded()) {
    return _TotalScale == 0 ? GestureDetectionResult::Failed : GestureDetectionResult::Detected;
  }
  if (step) OnScale();
  return _TotalScale == 0 ? GestureDetectionResult::None : GestureDetectionResult::Detecting;
}

void ScaleGestureDetector::OnScale() {
  if (Scale.Empty()) return;
  Scale.Raise(this, ScaleGestureEventArgs(FingerCount(), GetPositionOfTrackingTouches(), _TotalScale));
}

void ScaleGestureDetector::OnScaleStart() {
  if (ScaleStart.Empty()) return;
  ScaleStart.Raise(this, GestureEventArgs(FingerCount(), GetPositionOfTrackingTouches()));
}

// ---- rotation ------------------------------------------------------------------

void RotationGestureDetector::Reset() {
  _DeltaRotation = _TotalRotation = 0;
  _IsRotationStarted = false;
  LockerGestureDetector::Reset();
}

// Angle of the line from the first point to the second, in degrees counter-clockwise from the
// positive x axis. With Origin set, the line runs from there to the first finger. Missing touches
// and coinciding points give 0.
float RotationGestureDetector::AngleBetweenPoints() const {
  const TouchState* t0 = GetTrackingToucheByIndex(0);
  const TouchState* t1 = GetTrackingToucheByIndex(1);
  if (t0 == nullptr || (!Origin && t1 == nullptr)) return 0;
  const Engine::Vector2 first = Origin ? *Origin : t0->Position();
  const Engine::Vector2 second = Origin ? t0->Position() : t1->Position();
  const Engine::Vector2 v = second - first;
  const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
  double a = 0;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
  if (length >= 1e-15) a = std::acos(std::clamp(static_cast<double>(v.x) / length, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
  // acos covers only 0 to 180, so a line pointing downwards is mirrored: straight down gives 90
  // and becomes 270.
  return static_cast<float>(v.y < 0 ? 360.0 - a : a);
}

void RotationGestureDetector::BeginDetection() {
  _DeltaRotation = _TotalRotation = 0;
  _IsRotationStarted = false;
  _PreviousRotation = AngleBetweenPoints();
}

GestureDetectionResult RotationGestureDetector::Detection() {
  if (!IsTrackingTouchesValid()) return GestureDetectionResult::Failed;
  if (!_IsRotationStarted && LockTouches()) UnlockTrackingTouches();
  if (IsAnyTrackingTouchesMoved()) {
    const float angle = AngleBetweenPoints();
    float r = _PreviousRotation - angle;
    // Takes the short way round, so crossing the x axis is no jump: going from 10 to 350 gives
    // -340, wrapped to 20, and going from 350 to 10 gives 340, which the next line turns into -20.
    r = std::clamp(r - std::floor(r / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (r > 180) r -= 360;
    _DeltaRotation = r;
    if (!_IsRotationStarted && std::fabs(_DeltaRotation) >= MinimumRotation) {
      if (LockTouches()) LockTrackingTouches();
      _IsRotationStarted = true;
      OnRotateStart();
    }
    if (_IsRotationStarted) {
      // The reference angle stays put until the turn starts, so slow turning adds up to
      // MinimumRotation and the first counted delta holds all of it.
      _PreviousRotation = angle;
      _TotalRotation += _DeltaRotation;
    }
  } else {
    _DeltaRotation = 0;
  }
  if (IsAnyTrackingTouchesEnded()) {
    return _TotalRotation == 0 ? GestureDetectionResult::Failed : GestureDetectionResult::Detected;
  }
  if (_DeltaRotation != 0) OnRotate();
  return _TotalRotation == 0 ? GestureDetectionResult::None : GestureDetectionResult::Detecting;
}

void RotationGestureDetector::OnRotate() {
  if (Rotate.Empty()) return;
  Rotate.Raise(this, RotationGestureEventArgs(FingerCount(), GetPositionOfTrackingTouches(), _DeltaRotation, _TotalRotation));
}

void RotationGestureDetector::OnRotateStart() {
  if (RotateStart.Empty()) return;
  RotateStart.Raise(this, GestureEventArgs(FingerCount(), GetPositionOfTrackingTouches()));
}

// ---- raw touch -----------------------------------------------------------------

void TouchGestureDetector::Reset() {
  _IsTouchStarted = false;
  _DeltaTranslation = _TotalTranslation = Engine::Vector2(0, 0);
  LockerGestureDetector::Reset();
}

void TouchGestureDetector::BeginDetection() {
  _DeltaTranslation = _TotalTranslation = Engine::Vector2(0, 0);
  _PreviousLocation = TouchLocation();
  _IsTouchStarted = false;
}

GestureDetectionResult TouchGestureDetector::Detection() {
  if (!IsTrackingTouchesValid()) return GestureDetectionResult::Failed;
  if (!_IsTouchStarted) {
    if (LockTouches()) {
      UnlockTrackingTouches();
      LockTrackingTouches();
    }
    // Set before the event, so that a handler calling Reset leaves it false for the test below.
    _IsTouchStarted = true;
    OnTouchStart();
    if (!_IsTouchStarted) return GestureDetectionResult::None;  // a handler reset it
  }
  if (IsAnyTrackingTouchesMoved()) {
    const Engine::Vector2 location = TouchLocation();
    _DeltaTranslation = location - _PreviousLocation;
    _TotalTranslation = _TotalTranslation + _DeltaTranslation;
    _PreviousLocation = location;
    if (!(_DeltaTranslation == Engine::Vector2(0, 0))) OnDrag();
  } else {
    _DeltaTranslation = Engine::Vector2(0, 0);
  }
  // Tested after the movement, so a last Drag comes before TouchEnd.
  if (IsAnyTrackingTouchesEnded()) {
    OnTouchEnd();
    return GestureDetectionResult::Failed;
  }
  return GestureDetectionResult::Detecting;
}

void TouchGestureDetector::OnDrag() {
  const float now = Now();
  const float elapsed = now - _LastDragTime;
  const Engine::Vector2 velocity = elapsed > 0 ? _DeltaTranslation / elapsed : Engine::Vector2(0, 0);
  // Updated even with no listener, so that one added later gets a speed over the last step and not
  // over the time since the touch began.
  _LastDragTime = now;
  if (Drag.Empty()) return;
  Drag.Raise(this, DragGestureEventArgs(FingerCount(), GetPositionOfTrackingTouches(), _DeltaTranslation,
                                        _TotalTranslation, velocity));
}

void TouchGestureDetector::OnTouchStart() {
  _TouchStartTime = _LastDragTime = Now();
  _TouchStartPoints = GetPositionOfTrackingTouches();
  if (TouchStart.Empty()) return;
  TouchStart.Raise(this, GestureEventArgs(FingerCount(), _TouchStartPoints));
}

void TouchGestureDetector::OnTouchEnd() {
  _TouchEndTime = _LastDragTime = Now();
  if (TouchEnd.Empty()) return;
  TouchEnd.Raise(this, GestureEventArgs(FingerCount(), GetPositionOfTrackingTouches()));
}

}  // namespace Tarvo::Framework::IO

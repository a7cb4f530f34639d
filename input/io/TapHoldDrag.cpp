/*
 * Recognises taps, holds and drags from tracked fingers. BeginDetection stores the starting state,
 * Detection then runs repeatedly and compares the fingers with it, and Reset clears the gesture's
 * own state before handing on to the base class. A tap follows finger phases against a timer, a
 * hold waits with little movement, and a drag sums steps once a minimum is passed.
 * TapGestureDetectorOrvel does without these stages and decides within a single Update from the
 * tap counts that the touches carry.
 */
#include "input/io/TapHoldDrag.h"

#include "engine/core/Time.h"

namespace Tarvo::Framework::IO {

namespace {
float Now() { return Engine::Time::time(); }
// A length below 0.00001 counts as no movement, so rounding left in a sum is not taken for a drag.
bool IsZero(const Engine::Vector2& v) { return v.sqrMagnitude() < 1e-10f; }
}  // namespace

// ---- tap -----------------------------------------------------------------------

void TapGestureDetector::Reset() {
  _TapIntervalTW.End();
  _NumberOfDetectedTap = 0;
  LockerGestureDetector::Reset();
}

void TapGestureDetector::BeginDetection() {
  _TapIntervalTW.Begin(_MaxTapInterval);
  _Phases.assign(static_cast<std::size_t>(FingerCount()), TouchPhase::Began);
  _DesiredPhase = TouchPhase::Ended;
}

// Alternates between waiting for all fingers to lift and waiting for all to land. A double tap
// passes Ended, which makes the count 1, then Began, then Ended again, where the count reaches 2
// and Tap is raised.
GestureDetectionResult TapGestureDetector::Detection() {
  if (_TapIntervalTW.IsEnabledAndOver()) return GestureDetectionResult::Failed;
  for (int i = 0; i < TrackingToucheCount(); ++i) {
    const TouchState* touch = GetTrackingToucheByIndex(i);
    if (touch == nullptr || !touch->IsValidFor(this)) return GestureDetectionResult::Failed;
    const TouchState& t = *touch;
    if (t.Phase() == TouchPhase::Moved && t.DeltaPosition().magnitude() >= _MaxDeltaMovement) {
      return GestureDetectionResult::Failed;
    }
    // A finger that has reached the wanted phase keeps it, so two fingers may lift in different
    // passes and still make one tap.
    if (static_cast<std::size_t>(i) < _Phases.size() && _Phases[static_cast<std::size_t>(i)] != _DesiredPhase) {
      _Phases[static_cast<std::size_t>(i)] = t.Phase();
    }
  }
  for (int i = 0; i < FingerCount() && static_cast<std::size_t>(i) < _Phases.size(); ++i) {
    if (_Phases[static_cast<std::size_t>(i)] != _DesiredPhase) return GestureDetectionResult::None;
  }
  if (_DesiredPhase == TouchPhase::Began) {
    _DesiredPhase = TouchPhase::Ended;
    return GestureDetectionResult::None;
  }
  if (++_NumberOfDetectedTap == _TapCount) {
    OnTap();
    return GestureDetectionResult::Detected;
  }
  // The timer restarts on the lift and not on the following landing, so the pause and the next
  // press share one _MaxTapInterval.
  _TapIntervalTW.Begin(_MaxTapInterval);
  _DesiredPhase = TouchPhase::Began;
  return GestureDetectionResult::None;
}

void TapGestureDetector::OnTap() {
  if (Tap.Empty()) return;
  Tap.Raise(this, TapGestureEventArgs(FingerCount(), GetPositionOfTrackingTouches(), _TapCount));
}

// Does not wait for late fingers: with two wanted and one tracked it answers Failed at once.
// Touches with another tap count are passed over.
GestureDetectionResult TapGestureDetectorOrvel::Update(ITouchStateProvider& provider) {
  _Free.clear();
  provider.GetFreeTouches(TouchPhase::Began, BoundaryFrame, Excludes, _Free);
  for (TouchState* t : _Free) {
    if (t->TapCount() != _TapCount) continue;
    TrackTouch(*t);
    if (TrackingToucheCount() == FingerCount()) {
      OnDetect();
      return GestureDetectionResult::Detected;
    }
  }
  return TrackingToucheCount() > 0 ? GestureDetectionResult::Failed : GestureDetectionResult::None;
}

void TapGestureDetectorOrvel::OnDetect() {
  if (Tap.Empty()) return;
  Tap.Raise(this, TapGestureEventArgs(FingerCount(), GetPositionOfTrackingTouches(), _TapCount));
}

// ---- hold ----------------------------------------------------------------------

void HoldGestureDetector::Reset() {
  _IsEventFired = _IsEndFired = false;
  LockerGestureDetector::Reset();
}

void HoldGestureDetector::BeginDetection() {
  _IsEventFired = _IsEndFired = false;
  _BeginLocation = TouchLocation();
  _StartTime = Now();
}

GestureDetectionResult HoldGestureDetector::Detection() {
  if (!IsTrackingTouchesValid()) return GestureDetectionResult::Failed;
  // Measured from the landing point and not from the last step, so slow drifting adds up.
  if (IsAnyTrackingTouchesMoved() && Engine::Vector2::Distance(TouchLocation(), _BeginLocation) > AllowableMovement) {
    return GestureDetectionResult::Failed;
  }
  // Comes before the time test: if the lift is seen in the first pass after Duration, Hold has not
  // been raised yet and the gesture fails.
  if (IsAnyTrackingTouchesEnded()) {
    if (!_IsEventFired) return GestureDetectionResult::Failed;
    if (!_IsEndFired) {
      _IsEndFired = true;
      OnEnd();
    }
    return GestureDetectionResult::Detected;
  }
  if (Now() - _StartTime > Duration) {
    if (!_IsEventFired) {
      // Later passes go on answering Detecting, and this flag keeps them from raising Hold again.
      _IsEventFired = true;
      OnHold();
    }
    return GestureDetectionResult::Detecting;
  }
  return GestureDetectionResult::None;
}

void HoldGestureDetector::OnHold() {
  if (Hold.Empty()) return;
  Hold.Raise(this, HoldGestureEventArgs(FingerCount(), GetPositionOfTrackingTouches(), Duration));
}

void HoldGestureDetector::OnEnd() {
  if (!End.Empty()) End.Raise();
}

// ---- drag ----------------------------------------------------------------------

void DragGestureDetector::Reset() {
  _IsDragStarted = false;
  _DeltaTranslation = _TotalTranslation = Engine::Vector2(0, 0);
  LockerGestureDetector::Reset();
}

void DragGestureDetector::BeginDetection() {
  _DeltaTranslation = _TotalTranslation = Engine::Vector2(0, 0);
  _PreviousLocation = TouchLocation();
  _IsDragStarted = false;
}

GestureDetectionResult DragGestureDetector::Detection() {
  if (!IsTrackingTouchesValid()) return GestureDetectionResult::Failed;
  if (!_IsDragStarted && LockTouches()) UnlockTrackingTouches();
  bool step = false;
  if (IsAnyTrackingTouchesMoved()) {
    const Engine::Vector2 location = TouchLocation();
    _DeltaTranslation = location - _PreviousLocation;
    // _PreviousLocation stays at the landing point until the drag starts, so small moves add up:
    // with a minimum of 2, moves of 1.5 and 1 the same way give 2.5, and that whole distance is
    // the first delta.
    if (!_IsDragStarted && _DeltaTranslation.magnitude() >= MinimumDrag) {
      if (LockTouches()) LockTrackingTouches();
      _IsDragStarted = true;
      OnDragStart();
    }
    if (_IsDragStarted) {
      _TotalTranslation = _TotalTranslation + _DeltaTranslation;
      _PreviousLocation = location;
      step = !(_DeltaTranslation == Engine::Vector2(0, 0));
    }
  } else {
    _DeltaTranslation = Engine::Vector2(0, 0);
  }
  // Movement that arrives with the lift is already in the total but raises no Drag event.
  if (IsAnyTrackingTouchesEnded()) {
    if (IsZero(_TotalTranslation)) return GestureDetectionResult::Failed;
    OnDragEnd();
    return GestureDetectionResult::Detected;
  }
  if (step) OnDrag();
  return IsZero(_TotalTranslation) ? GestureDetectionResult::None : GestureDetectionResult::Detecting;
}

void DragGestureDetector::OnDragStart() {
  _DragStartTime = _LastDragTime = Now();
  _DragStartPoints = GetPositionOfTrackingTouches();
  if (DragStart.Empty()) return;
  // The fingers have already moved by _DeltaTranslation here, so the event takes it off again: a
  // finger at x 105 after a step of 5 is reported at 100.
  for (Engine::Vector2& p : _DragStartPoints) p = p - _DeltaTranslation;
  DragStart.Raise(this, GestureEventArgs(FingerCount(), _DragStartPoints));
}

void DragGestureDetector::OnDrag() {
  const float now = Now();
  const float elapsed = now - _LastDragTime;
  // Updated before the early return, so a listener added later gets a speed over one step.
  _LastDragTime = now;
  if (Drag.Empty()) return;
  const Engine::Vector2 velocity = elapsed > 0 ? _DeltaTranslation / elapsed : Engine::Vector2(0, 0);
  Drag.Raise(this, DragGestureEventArgs(FingerCount(), GetPositionOfTrackingTouches(), _DeltaTranslation,
                                        _TotalTranslation, velocity));
}

void DragGestureDetector::OnDragEnd() {
  _DragEndTime = Now();
  if (DragEnd.Empty()) return;
  DragEnd.Raise(this, GestureEventArgs(FingerCount(), GetPositionOfTrackingTouches()));
}

}  // namespace Tarvo::Framework::IO

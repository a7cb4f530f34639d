// GestureDetector: the base of the gesture detectors the input manager runs by
// priority. It follows a list of touch states (in the order collected) and
// holds the shared settings: priority (higher first), finger count, a boundary
// rectangle and rectangles to ignore for landing fingers, and whether a
// detection uses up its fingers. LockerGestureDetector collects fingers that
// just landed and nobody claimed, locks them during its step (between steps too
// with LockTouches) and hands over to BeginDetection once it has FingerCount of
// them, then to Detection every step. Fingers of a multi-finger gesture may land
// in different frames. Lock errors of TouchState pass to the caller. Tracked
// touches are held by handle: one whose record its owner dropped (the input
// manager destroyed) counts as invalid and is forgotten.
#pragma once

#include <any>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "input/io/TouchState.h"

namespace Tarvo::Framework::IO {

enum class GestureDetectionResult { None = 0, Failed = 1, Detecting = 2, Detected = 3 };

struct GestureEventArgs {
  GestureEventArgs(int fingerCount, std::vector<Engine::Vector2> positions)
      : FingerCount(fingerCount), Positions(std::move(positions)) {}
  int FingerCount;
  std::vector<Engine::Vector2> Positions;
};

class InputManager;

class GestureDetector {
 public:
  GestureDetector() = default;
  virtual ~GestureDetector() = default;
  GestureDetector(const GestureDetector&) = delete;
  GestureDetector& operator=(const GestureDetector&) = delete;

  std::any UserData;
  std::optional<Engine::Rect> BoundaryFrame;
  unsigned Priority = 0;
  bool UseTouchesOnDetected = true;
  std::vector<Engine::Rect> Excludes;

  bool IsEnabled() const { return _IsEnabled; }
  // Turning it off resets it.
  void SetIsEnabled(bool enabled);
  virtual int FingerCount() const { return _FingerCount; }
  virtual void SetFingerCount(int count) { _FingerCount = count; }
  virtual GestureDetectionResult Update(ITouchStateProvider& provider) = 0;
  // Unlocks what this detector locked and forgets the tracked touches.
  virtual void Reset();
  GestureDetectionResult LastReslut() const { return _LastReslut; }
  // The mean position of the tracked touches still held; zero when none.
  Engine::Vector2 TouchLocation() const;

 protected:
  void TrackTouch(TouchState& ts) { _TrackingTouches.push_back(ts.Handle()); }
  int TrackingToucheCount() const { return static_cast<int>(_TrackingTouches.size()); }
  // Null when out of range or when that record is gone.
  TouchState* GetTrackingToucheByIndex(int index) const;
  std::vector<Engine::Vector2> GetPositionOfTrackingTouches() const;
  float DistanceBetweenTrackedTouches(int touch1, int touch2) const;
  void LockTrackingTouches();
  void UnlockTrackingTouches();
  void RemoveInvalidTouches();
  bool IsTrackingTouchesValid() const;
  bool IsAnyTrackingTouchesMoved() const;
  bool IsAnyTrackingTouchesEnded() const;

 private:
  friend class InputManager;
  void UseTouches();

  bool _IsEnabled = true;
  int _FingerCount = 1;
  std::vector<TouchHandle> _TrackingTouches;
  GestureDetectionResult _LastReslut = GestureDetectionResult::None;
};

class LockerGestureDetector : public GestureDetector {
 public:
  bool LockTouches() const { return _LockTouches; }
  void SetLockTouches(bool lock) { _LockTouches = lock; }
  GestureDetectionResult Update(ITouchStateProvider& provider) override;

 protected:
  virtual void BeginDetection() = 0;
  virtual GestureDetectionResult Detection() = 0;

 private:
  bool _LockTouches = false;
  std::vector<TouchState*> _Free;  // not a Ref: scratch of one Update call, filled before it is read
};

}  // namespace Tarvo::Framework::IO

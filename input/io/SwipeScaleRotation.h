// The swipe, scale, rotation and raw touch detectors. Screen y grows upwards.
//   SwipeGestureDetector: a stroke of more than MinimumDistance within
//     TimeToSwipe, straying at most AllowedVariance across it and never moving
//     against it; the first qualifying step fires (the detector never answers
//     Detecting).
//   ScaleGestureDetector: two fingers; TotalScale is the distance over the
//     landing distance (fingers landing on one point never scale).
//   RotationGestureDetector: two fingers, or one about Origin; a counter-
//     clockwise turn gives a negative delta.
//   TouchGestureDetector: TouchStart, Drag on movement and TouchEnd of its
//     fingers; it never answers Detected, so its fingers are never used.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "input/io/GestureDetector.h"
#include "input/io/TapHoldDrag.h"

namespace Tarvo::Framework::IO {

// Bit flags. The combined values are sums of the single ones: 3 is Left and Right, 20 is Up and
// Down, 23 is all four. Down is 16, so the value 8 matches no direction.
enum class SwipeDirection : int {
  None = 0,
  Left = 1,
  Right = 2,
  Up = 4,
  Down = 16,
  Horizontal = 3,
  Vertical = 20,
  AnyDirection = 23,
};
constexpr SwipeDirection operator&(SwipeDirection a, SwipeDirection b) {
  return static_cast<SwipeDirection>(static_cast<int>(a) & static_cast<int>(b));
}
// Sets the high bits as well, so the result is meant for masking with &: AnyDirection & ~Left is
// 23 & ~1, or 22.
constexpr SwipeDirection operator~(SwipeDirection a) { return static_cast<SwipeDirection>(~static_cast<int>(a)); }

struct SwipeGestureEventArgs : GestureEventArgs {
  SwipeGestureEventArgs(int fingerCount, std::vector<Engine::Vector2> positions, Engine::Vector2 start,
                        SwipeDirection direction, float velocity)
      : GestureEventArgs(fingerCount, std::move(positions)), Velocity(velocity), Direction(direction),
        StartPosition(start) {}
  // Distance along Direction divided by the time since the stroke began, or 0 when no time has
  // passed.
  float Velocity;
  SwipeDirection Direction;
  Engine::Vector2 StartPosition;
};

struct ScaleGestureEventArgs : GestureEventArgs {
  ScaleGestureEventArgs(int fingerCount, std::vector<Engine::Vector2> positions, float totalScale)
      : GestureEventArgs(fingerCount, std::move(positions)), TotalScale(totalScale) {}
  // Relative to the landing distance and not to the previous event, so a handler applies it to the
  // size it saved at ScaleStart.
  float TotalScale;
};

struct RotationGestureEventArgs : GestureEventArgs {
  RotationGestureEventArgs(int fingerCount, std::vector<Engine::Vector2> positions, float delta, float total)
      : GestureEventArgs(fingerCount, std::move(positions)), DeltaRotation(delta), TotalRotation(total) {}
  // Both in degrees. DeltaRotation is the latest step, between -180 and 180; TotalRotation sums
  // the counted steps and can pass 360.
  float DeltaRotation, TotalRotation;
};

// Keeps two sets of directions: _SwipesToDetect is the setting, _SwipeDetectionState holds those
// still possible in the current stroke.
class SwipeGestureDetector : public LockerGestureDetector {
 public:
  // How many times longer the main axis has to be than the other one. Values of 1 or less switch
  // the test off.
  float DirectionThreshold = 1.5f;
  Engine::Event<GestureDetector*, const SwipeGestureEventArgs&> Swipe;

  int FingerCount() const override { return LockerGestureDetector::FingerCount(); }
  void SetFingerCount(int count) override { LockerGestureDetector::SetFingerCount(count < 1 ? 1 : count); }
  float TimeToSwipe() const { return _TimeToSwipe; }
  void SetTimeToSwipe(float s) { _TimeToSwipe = s < 0 ? 0 : s; }
  float AllowedVariance() const { return _AllowedVariance; }
  void SetAllowedVariance(float v) { _AllowedVariance = v < 0 ? 0 : v; }
  float MinimumDistance() const { return _MinimumDistance; }
  void SetMinimumDistance(float d) { _MinimumDistance = d < 0 ? 0 : d; }
  SwipeDirection SwipesToDetect() const { return _SwipesToDetect; }
  // ArgumentException "Invalid SwipeDirection to detect" for None (value kept).
  void SetSwipesToDetect(SwipeDirection directions);
  // Holds the last recognised direction; BeginDetection does not clear it, so it may belong to an
  // earlier stroke.
  SwipeDirection DetectedSwipeDirection() const { return _DetectedSwipeDirection; }

 protected:
  void BeginDetection() override;
  GestureDetectionResult Detection() override;
  virtual void OnSwipe(SwipeDirection direction, float swipeVelocity);

 private:
  bool CheckForEvent(SwipeDirection dir, float distance, float variance);
  float _TimeToSwipe = 1;
  float _AllowedVariance = 35;
  float _MinimumDistance = 40;
  SwipeDirection _DetectedSwipeDirection = SwipeDirection::None;
  SwipeDirection _SwipesToDetect = SwipeDirection::AnyDirection;
  float _StartTime = 0;
  SwipeDirection _SwipeDetectionState = SwipeDirection::None;
  Engine::Vector2 _StartPoint;
};

class ScaleGestureDetector : public LockerGestureDetector {
 public:
  // The qualified call is needed because this class's own SetFingerCount ignores its argument.
  ScaleGestureDetector() { LockerGestureDetector::SetFingerCount(2); }
  Engine::Event<GestureDetector*, const ScaleGestureEventArgs&> Scale;
  Engine::Event<GestureDetector*, const GestureEventArgs&> ScaleStart;

  int FingerCount() const override { return 2; }
  void SetFingerCount(int) override {}
  void Reset() override;

 protected:
  void BeginDetection() override;
  GestureDetectionResult Detection() override;
  virtual void OnScale();
  virtual void OnScaleStart();

 private:
  float _TotalScale = 0;
  // _IntialDistance stays fixed during a gesture as the divisor; _PreviousDistance only tells
  // whether the distance has changed since the last step.
  float _IntialDistance = 0, _PreviousDistance = 0;
};

class RotationGestureDetector : public LockerGestureDetector {
 public:
  // Degrees to turn before rotation starts. At 0 the first movement starts it, even one that
  // leaves the angle unchanged.
  float MinimumRotation = 0;
  // Fixed centre in the same coordinates as touch positions. Setting it lowers FingerCount from 2
  // to 1 and changes the line that AngleBetweenPoints measures, so a change in mid-gesture makes
  // the next angle incomparable with _PreviousRotation.
  std::optional<Engine::Vector2> Origin;
  Engine::Event<GestureDetector*, const RotationGestureEventArgs&> Rotate;
  Engine::Event<GestureDetector*, const GestureEventArgs&> RotateStart;

  int FingerCount() const override { return Origin ? 1 : 2; }
  void SetFingerCount(int) override {}
  void Reset() override;

 protected:
  void BeginDetection() override;
  GestureDetectionResult Detection() override;
  virtual void OnRotate();
  virtual void OnRotateStart();

 private:
  float AngleBetweenPoints() const;
  // _PreviousRotation is an absolute angle from 0 to 360, the other two are signed turns.
  float _PreviousRotation = 0, _DeltaRotation = 0, _TotalRotation = 0;
  bool _IsRotationStarted = false;
};

// Has no minimum distance and no waiting time: the first Detection with valid touches raises
// TouchStart.
class TouchGestureDetector : public LockerGestureDetector {
 public:
  Engine::Event<GestureDetector*, const DragGestureEventArgs&> Drag;
  Engine::Event<GestureDetector*, const GestureEventArgs&> TouchStart;
  Engine::Event<GestureDetector*, const GestureEventArgs&> TouchEnd;

  int FingerCount() const override { return LockerGestureDetector::FingerCount(); }
  void SetFingerCount(int count) override { LockerGestureDetector::SetFingerCount(count < 1 ? 1 : count); }
  const std::vector<Engine::Vector2>& TouchStartPoints() const { return _TouchStartPoints; }
  float TouchStartTime() const { return _TouchStartTime; }
  float TouchEndTime() const { return _TouchEndTime; }
  void Reset() override;

 protected:
  void BeginDetection() override;
  GestureDetectionResult Detection() override;
  virtual void OnDrag();
  virtual void OnTouchStart();
  virtual void OnTouchEnd();

 private:
  Engine::Vector2 _PreviousLocation, _DeltaTranslation, _TotalTranslation;
  // Time of the last movement, start or end; OnDrag divides by the time since then to get a speed.
  float _LastDragTime = 0;
  // Makes TouchStart fire once per gesture; BeginDetection and Reset clear it.
  bool _IsTouchStarted = false;
  std::vector<Engine::Vector2> _TouchStartPoints;
  float _TouchStartTime = 0, _TouchEndTime = 0;
};

}  // namespace Tarvo::Framework::IO

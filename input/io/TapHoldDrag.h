// The tap, hold and drag detectors. Each raises its events from inside its
// detection step; the input manager resets it after Detected or Failed. Times
// are the engine's scaled clock.
//   TapGestureDetector: TapCount taps of FingerCount fingers; the first release
//     within MaxTapInterval of the landing, each further tap within it of the
//     previous release; a finger moving MaxDeltaMovement or more in a frame fails.
//   TapGestureDetectorOrvel: a landing finger whose reported tap count matches.
//   HoldGestureDetector: fingers held within AllowableMovement of where they
//     landed for longer than Duration fire Hold; their release fires End.
//   DragGestureDetector: DragStart once the fingers moved MinimumDrag, Drag on
//     every frame with movement, DragEnd on release.
#pragma once

#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "input/io/GestureDetector.h"

namespace Tarvo::Framework::IO {

struct TapGestureEventArgs : GestureEventArgs {
  TapGestureEventArgs(int fingerCount, std::vector<Engine::Vector2> positions, int tapCount)
      : GestureEventArgs(fingerCount, std::move(positions)), TapCount(tapCount) {}
  int TapCount;
};

struct HoldGestureEventArgs : GestureEventArgs {
  HoldGestureEventArgs(int fingerCount, std::vector<Engine::Vector2> positions, float duration)
      : GestureEventArgs(fingerCount, std::move(positions)), Duration(duration) {}
  float Duration;
};

struct DragGestureEventArgs : GestureEventArgs {
  DragGestureEventArgs(int fingerCount, std::vector<Engine::Vector2> positions, Engine::Vector2 delta,
                       Engine::Vector2 total, Engine::Vector2 velocity)
      : GestureEventArgs(fingerCount, std::move(positions)), DeltaTranslation(delta), TotalTranslation(total),
        Velocity(velocity) {}
  Engine::Vector2 DeltaTranslation, TotalTranslation, Velocity;
};

class TapGestureDetector : public LockerGestureDetector {
 public:
  TapGestureDetector() { Reset(); }
  Engine::Event<GestureDetector*, const TapGestureEventArgs&> Tap;

  int FingerCount() const override { return LockerGestureDetector::FingerCount(); }
  void SetFingerCount(int count) override { LockerGestureDetector::SetFingerCount(count < 1 ? 1 : count); }
  int TapCount() const { return _TapCount; }
  void SetTapCount(int count) { _TapCount = count < 1 ? 1 : count; }
  float MaxTapInterval() const { return _MaxTapInterval; }
  void SetMaxTapInterval(float seconds) { _MaxTapInterval = seconds < 0 ? 0 : seconds; }
  float MaxDeltaMovement() const { return _MaxDeltaMovement; }
  void SetMaxDeltaMovement(float pixels) { _MaxDeltaMovement = pixels < 0 ? 0 : pixels; }
  void Reset() override;

 protected:
  void BeginDetection() override;
  GestureDetectionResult Detection() override;
  virtual void OnTap();

 private:
  int _TapCount = 1;
  float _MaxTapInterval = 0.5f;
  float _MaxDeltaMovement = 0.5f;
  int _NumberOfDetectedTap = 0;
  TimeWatch _TapIntervalTW;
  std::vector<TouchPhase> _Phases;
  TouchPhase _DesiredPhase = TouchPhase::Ended;
};

class TapGestureDetectorOrvel : public GestureDetector {
 public:
  Engine::Event<GestureDetector*, const TapGestureEventArgs&> Tap;

  int FingerCount() const override { return GestureDetector::FingerCount(); }
  void SetFingerCount(int count) override { GestureDetector::SetFingerCount(count < 1 ? 1 : count); }
  int TapCount() const { return _TapCount; }
  void SetTapCount(int count) { _TapCount = count < 1 ? 1 : count; }
  GestureDetectionResult Update(ITouchStateProvider& provider) override;

 protected:
  virtual void OnDetect();

 private:
  int _TapCount = 1;
  std::vector<TouchState*> _Free;  // not a Ref: scratch of one Update call, filled before it is read
};

class HoldGestureDetector : public LockerGestureDetector {
 public:
  float Duration = 0.5f;
  float AllowableMovement = 10;
  Engine::Event<GestureDetector*, const HoldGestureEventArgs&> Hold;
  Engine::Event<> End;

  int FingerCount() const override { return LockerGestureDetector::FingerCount(); }
  void SetFingerCount(int count) override { LockerGestureDetector::SetFingerCount(count < 1 ? 1 : count); }
  void Reset() override;

 protected:
  void BeginDetection() override;
  GestureDetectionResult Detection() override;
  virtual void OnHold();
  virtual void OnEnd();

 private:
  Engine::Vector2 _BeginLocation;
  bool _IsEventFired = false;
  bool _IsEndFired = false;
  float _StartTime = 0;
};

class DragGestureDetector : public LockerGestureDetector {
 public:
  float MinimumDrag = 1;
  Engine::Event<GestureDetector*, const DragGestureEventArgs&> Drag;
  Engine::Event<GestureDetector*, const GestureEventArgs&> DragStart;
  Engine::Event<GestureDetector*, const GestureEventArgs&> DragEnd;

  int FingerCount() const override { return LockerGestureDetector::FingerCount(); }
  void SetFingerCount(int count) override { LockerGestureDetector::SetFingerCount(count < 1 ? 1 : count); }
  const std::vector<Engine::Vector2>& DragStartPoints() const { return _DragStartPoints; }
  float DragStartTime() const { return _DragStartTime; }
  float DragEndTime() const { return _DragEndTime; }
  void Reset() override;

 protected:
  void BeginDetection() override;
  GestureDetectionResult Detection() override;
  virtual void OnDrag();
  virtual void OnDragStart();
  virtual void OnDragEnd();

 private:
  Engine::Vector2 _PreviousLocation, _DeltaTranslation, _TotalTranslation;
  float _LastDragTime = 0;
  bool _IsDragStarted = false;
  std::vector<Engine::Vector2> _DragStartPoints;
  float _DragStartTime = 0, _DragEndTime = 0;
};

}  // namespace Tarvo::Framework::IO

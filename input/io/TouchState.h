// TouchState: the framework's record of one finger slot, refreshed by the input
// manager every frame from the platform's touches or, simulated, from the mouse
// button numbered like the slot (0 primary, 1 secondary, 2 middle). Readers
// coordinate through two claims: a lock held by one owner at a time (compared
// by identity) and a used flag that lasts until the next Reset. A new record is
// Ended, zero, unlocked and unused; Reset keeps Position and the last click time.
// Each record keeps its own last mouse position, so every button's drag moves.
// ITouchStateProvider hands out the fingers nobody claimed. Rectangles contain
// their minimum edges, not their maximum ones (Contains). A record is kept past
// the call that handed it out only as a TouchHandle, which reads as absent once
// the record's owner dropped it (a record owned by no shared pointer has none).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework::IO {

using TouchPhase = Engine::TouchPhase;

// x in [xMin, xMin + width), y in [yMin, yMin + height).
bool Contains(const Engine::Rect& rect, const Engine::Vector2& point);

class TouchState;

// A record reached past the call that handed it out: it reads as null once the
// record's owner dropped it. Reading takes no reference count.
class TouchHandle {
 public:
  TouchHandle() = default;
  TouchHandle(TouchState* state, std::weak_ptr<TouchState> alive) : _State(state), _Alive(std::move(alive)) {}
  TouchState* Get() const { return _Alive.expired() ? nullptr : _State; }
  bool expired() const { return _Alive.expired(); }
  void Reset() {
    _State = nullptr;
    _Alive.reset();
  }

 private:
  TouchState* _State = nullptr;  // not a Ref: read only while _Alive says its owner keeps it
  std::weak_ptr<TouchState> _Alive;
};

class TouchState : public std::enable_shared_from_this<TouchState> {
 public:
  explicit TouchState(int fingerId) : _FingerId(fingerId) {}

  int FingerId() const { return _FingerId; }
  Engine::Vector2 Position() const { return _Position; }
  void SetPosition(const Engine::Vector2& p) { _Position = p; }
  Engine::Vector2 DeltaPosition() const { return _DeltaPosition; }
  void SetDeltaPosition(const Engine::Vector2& d) { _DeltaPosition = d; }
  float DeltaTime() const { return _DeltaTime; }
  void SetDeltaTime(float t) { _DeltaTime = t; }
  int TapCount() const { return _TapCount; }
  void SetTapCount(int n) { _TapCount = n; }
  TouchPhase Phase() const { return _Phase; }
  void SetPhase(TouchPhase p) { _Phase = p; }
  bool IsUsed() const { return _IsUsed; }

  // Copies position, delta, delta time, tap count and phase from a platform touch.
  void Update(const Engine::Touch& touch);
  // The platform touch at list position FingerId, when there is one.
  void Update();
  void UpdateFromMouse(const Engine::Vector3& mousePosition);
  void UpdateFromMouse();
  void Reset();

  bool IsLocked() const { return _Locker != nullptr; }
  // InvalidOperationException "Can not lock TouchState more than once".
  void Lock(const void* locker);
  // InvalidOperationException "Can not unlock TouchState more than once" when
  // unlocked; ArgumentException "Invalid locker" for another owner (lock kept).
  void UnLock(const void* locker);
  bool IsLockedBy(const void* locker) const { return _Locker != nullptr && _Locker == locker; }
  // Unused, unlocked or locked by `locker`, and not Canceled.
  bool IsValidFor(const void* locker) const;
  void Use() { _IsUsed = true; }
  // Empty unless a shared pointer owns this record.
  TouchHandle Handle() { return TouchHandle(this, weak_from_this()); }

  std::string ToString() const;

 private:
  int _FingerId;
  Engine::Vector2 _Position;
  Engine::Vector2 _DeltaPosition;
  float _DeltaTime = 0;
  int _TapCount = 0;
  TouchPhase _Phase = TouchPhase::Ended;
  std::optional<Engine::Vector2> _LastMousePosition;
  double _LastClickTime = 0;
  double _MultipleClickInterval = 0.2;
  int _ShouldCheckForLostTouches = 0;
  const void* _Locker = nullptr;  // not a Ref: compared by identity, never dereferenced
  bool _IsUsed = false;
};

class ITouchStateProvider {
 public:
  virtual ~ITouchStateProvider() = default;
  // Appends to `out`, in slot order, every unlocked, unused record in exactly
  // that phase, inside boundaryFrame when given and inside none of excludes.
  virtual void GetFreeTouches(TouchPhase phase, const std::optional<Engine::Rect>& boundaryFrame,
                              std::span<const Engine::Rect> excludes, std::vector<TouchState*>& out) = 0;
};

}  // namespace Tarvo::Framework::IO

/*
 * Refreshes one finger record from the platform's touch list or from a mouse button, and keeps the
 * claims on it. The mouse path has no ready delta or phase, so it works them out from the button
 * state and the position stored a frame earlier. Reset ends the used claim but leaves the lock,
 * which only UnLock clears.
 */
#include "input/io/TouchState.h"

#include <cstdio>

#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework::IO {

// With x 10 and width 30, 10 is inside and 40 is not, so two rectangles that share an edge don't
// both hold a point on it. A zero width or height holds nothing.
bool Contains(const Engine::Rect& rect, const Engine::Vector2& point) {
  return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

void TouchState::Update(const Engine::Touch& touch) {
  _Position = touch.position;
  _DeltaPosition = touch.deltaPosition;
  _DeltaTime = touch.deltaTime;
  _TapCount = touch.tapCount;
  _Phase = touch.phase;
}

void TouchState::Update() {
  // A place in the list, not a finger id.
  if (Engine::Input::touchCount() > _FingerId) Update(Engine::Input::GetTouch(_FingerId));
}

void TouchState::UpdateFromMouse() { UpdateFromMouse(Engine::Vector3(Engine::Input::mousePosition().x, Engine::Input::mousePosition().y, 0)); }

void TouchState::UpdateFromMouse(const Engine::Vector3& mousePosition) {
  const Engine::Vector2 mouse(mousePosition.x, mousePosition.y);
  const bool down = Engine::Input::GetMouseButtonDown(_FingerId);
  const bool up = Engine::Input::GetMouseButtonUp(_FingerId);
  const bool held = Engine::Input::GetMouseButton(_FingerId);
  if (down || up || held) {
    // Arms a countdown: the next two idle frames each call Reset, then idle frames leave the
    // record alone.
    _ShouldCheckForLostTouches = 2;
    _Position = mouse;
    if (!_IsUsed) {
      // After a release or Reset no position is stored, so the delta starts at 0 and doesn't jump
      // from where the last drag ended.
      _DeltaPosition = _LastMousePosition ? mouse - *_LastMousePosition : Engine::Vector2(0, 0);
      const double now = Engine::Time::time();
      if (down) {
        _Phase = TouchPhase::Began;
        _LastMousePosition = mouse;
        _TapCount = _LastClickTime + _MultipleClickInterval > now ? _TapCount + 1 : 1;
        _LastClickTime = now;
      } else if (up) {
        _Phase = TouchPhase::Ended;
        _LastMousePosition.reset();
      } else if (_DeltaPosition.sqrMagnitude() > 0.01f) {
        // A squared length above 0.01 means more than 0.1 pixel. A smaller move leaves the phase
        // as it was, so a button held still stays Began or Moved and doesn't turn Stationary.
        _Phase = TouchPhase::Moved;
        _LastMousePosition = mouse;
      }
    }
  } else if (_ShouldCheckForLostTouches >= 1) {
    --_ShouldCheckForLostTouches;
    Reset();
  }
  // Runs for used records and tiny moves too, so the next delta spans one frame: 10, 10.05, 15
  // ends with 4.95, not 5.
  if (_LastMousePosition) _LastMousePosition = mouse;
}

void TouchState::Reset() {
  _IsUsed = false;
  _DeltaPosition = Engine::Vector2(0, 0);
  _DeltaTime = 0;
  _TapCount = 0;
  _Phase = TouchPhase::Ended;
  _LastMousePosition.reset();
}

void TouchState::Lock(const void* locker) {
  if (_Locker != nullptr) throw Engine::InvalidOperationException("Can not lock TouchState more than once");
  _Locker = locker;
}

void TouchState::UnLock(const void* locker) {
  if (_Locker == nullptr) throw Engine::InvalidOperationException("Can not unlock TouchState more than once");
  if (_Locker != locker) throw Engine::ArgumentException("Invalid locker");
  _Locker = nullptr;
}

bool TouchState::IsValidFor(const void* locker) const {
  return !_IsUsed && (_Locker == nullptr || _Locker == locker) && _Phase != TouchPhase::Canceled;
}

std::string TouchState::ToString() const {
  // Indexed by the phase's number, so the names must keep the enum's order.
  static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  char position[64];
  std::snprintf(position, sizeof position, "(%.1f, %.1f)", static_cast<double>(_Position.x), static_cast<double>(_Position.y));
  return "FingerId: " + std::to_string(_FingerId) + ", Phase: " + kPhases[static_cast<int>(_Phase)] +
         ", Position: " + position + ", IsLocked: " + (IsLocked() ? "True" : "False") +
         ", IsUsed: " + (_IsUsed ? "True" : "False");
}

}  // namespace Tarvo::Framework::IO

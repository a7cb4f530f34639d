/*
 * Finds a finger for each control once per step and turns it into button or axis state. A control
 * stores a TouchHandle and resolves it anew in each Update, since the record belongs to the input
 * manager and can vanish between steps. It searches only while it holds no finger, locks the one
 * it takes (the button only with LockTouch set) and unlocks it on letting go. The button refreshes
 * its rectangle before searching, the stick after setting its axes.
 */
#include "input/io/JoyControls.h"

#include <algorithm>

#include "base/helpers/MathHelper.h"
#include "core/Global.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "input/io/InputManager.h"

namespace Tarvo::Framework::IO {

// --- JoyElement ----------------------------------------------------------------------

bool JoyElement::Frozen() { return Global::IsGamePaused || Global::CutSceneEnable; }

// No list and an empty list give the same empty span. The span views _Excludes itself, so it must
// not be kept across a SetExcludes.
std::span<const Engine::Rect> JoyElement::ExcludeSpan() const {
  if (!_Excludes) return {};
  return std::span<const Engine::Rect>(_Excludes->data(), _Excludes->size());
}

void JoyElement::UpdatePosition() {
  Engine::UI::RectTransform* rt = Transform.Get();
  if (rt == nullptr) return;
  if (!_Canvas) {
    if (auto* canvas = rt->GetComponentInParent<Engine::UI::Canvas>()) _Canvas = Engine::Ref<Engine::UI::Canvas>(*canvas);
  }
  Engine::UI::Canvas* canvas = _Canvas.Get();
  if (canvas == nullptr) return;  // keeps the last Position
  Position = MathHelper::GetScreenRect(*rt, *canvas);
  // Cleared only once Position is set: an element without a canvas keeps the flag, so Update tries
  // again in the next step.
  rt->hasChanged = false;
}

// A control without a Transform keeps the Position it was given by hand.
void JoyElement::Update() {
  if (Engine::UI::RectTransform* rt = Transform.Get(); rt != nullptr && rt->hasChanged) UpdatePosition();
  DynamicBehaviour::Update();
}

// --- JoyButton -----------------------------------------------------------------------

void JoyButton::Start() {
  JoyElement::Start();
  if (InputManager::Instance() == nullptr) {
    Engine::Log::Warning("You must place an instance of InputManager in scene to make JoyButton works correctly");
  }
}

// The flag is stored before the event, so a handler already reads IsPressed() as true. Update
// clears the field directly, so the next finger raises the event again.
void JoyButton::SetIsPressed(bool v) {
  if (v == _IsPressed) return;
  _IsPressed = v;
  if (v) OnPressed();
}

void JoyButton::SetIsReleased(bool v) {
  if (v == _IsReleased) return;
  _IsReleased = v;
  if (v) OnReleased();
}

TouchState* JoyButton::FindTouch(TouchPhase phase) {
  InputManager* input = InputManager::Instance();
  if (input == nullptr) return nullptr;
  _Found.clear();
  input->GetFreeTouches(phase, Position, ExcludeSpan(), _Found);
  for (TouchState* t : _Found) {
    // A circle narrows the rectangle's hits further: in a 100 by 50 rectangle the radius is 25, so
    // a touch 30 to the side of the centre is passed over.
    if (!Circle || (t->Position() - Position.center()).magnitude() <= GetRadius()) return t;
  }
  return nullptr;
}

// The touch is unlocked and used while its record is still at hand. The event comes last, so
// Released handlers find the button up and Touch() null.
void JoyButton::LetGo() {
  if (TouchState* t = Touch()) {
    if (LockTouch && t->IsLockedBy(this)) t->UnLock(this);
    if (UseTouch) t->Use();
  }
  _Touch.Reset();
  _IsDown = false;
  _IsPressed = false;
  SetIsReleased(true);
}

void JoyButton::Update() {
  if (Frozen()) return;
  JoyElement::Update();
  // Pressed and released hold for one step only. A frozen step returns before this and leaves the
  // flags as they were.
  _IsReleased = false;
  _IsDown = false;
  _IsPressed = false;
  if (!Engine::Application::isPlaying()) return;
  if (InputManager::Instance() == nullptr) {
    _Touch.Reset();  // the manager's records are gone with it
    return;
  }
  TouchState* touch = Touch();
  if (touch == nullptr) {
    _Touch.Reset();  // none held, or its record went with an earlier manager
    touch = FindTouch(TouchPhase::Began);
    if (touch == nullptr) touch = FindTouch(TouchPhase::Moved);  // a finger sliding onto the button
    if (touch == nullptr) return;
    _Touch = touch->Handle();
    if (LockTouch) touch->Lock(this);
    SetIsPressed(true);
    _IsDown = true;
  }
  // A finger taken just above passes through the same test. The limit is inclusive: at a
  // DeadOffset of 100 a distance of 100 still holds, 101 lets go.
  const TouchPhase phase = touch->Phase();
  if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled &&
      MathHelper::DistancePointToRectangle(touch->Position(), Position) <= DeadOffset) {
    _IsDown = true;
    return;
  }
  LetGo();
}

// Unlocks without LetGo, so destruction neither raises Released nor marks the touch as used.
void JoyButton::OnDestroy() {
  if (TouchState* t = Touch(); t != nullptr && t->IsLockedBy(this)) t->UnLock(this);
  _Touch.Reset();
  LockTouch = false;
  JoyElement::OnDestroy();
}

// --- JoyStick ------------------------------------------------------------------------

float JoyStick::Round(float position, float threshold) {
  // Strict comparisons: a position equal to the threshold rounds to 0.
  if (position > 0 && position > threshold) return 1;
  if (position < 0 && position < -threshold) return -1;
  return 0;
}

void JoyStick::Start() {
  JoyElement::Start();
  if (InputManager::Instance() == nullptr) {
    Engine::Log::Warning("You must place an instance of InputManager in scene to make joystick works correctly");
  }
}

void JoyStick::ClearAxes() {
  _HorizontalAxis = _VerticalAxis = _RoundedHorizontalAxis = _RoundedVerticalAxis = 0;
  _Delta = Engine::Vector2::zero;
}

void JoyStick::Update() {
  if (Frozen()) return;
  _Radius = std::min(Position.width, Position.height) * 0.5f;
  InputManager* input = InputManager::Instance();
  if (input == nullptr) _Touch.Reset();
  TouchState* touch = _Touch.Get();  // the manager keeps it for this step
  // Dropping an ended finger here lets the search below take a new one in the same step.
  if (touch != nullptr && (touch->Phase() == TouchPhase::Ended || touch->Phase() == TouchPhase::Canceled)) {
    if (touch->IsLockedBy(this)) touch->UnLock(this);
    touch = nullptr;
  }
  if (touch == nullptr) {
    _Touch.Reset();  // let go, or its record went with its manager
    ClearAxes();
  }
  if (touch == nullptr && input != nullptr) {
    _Found.clear();
    input->GetFreeTouches(TouchPhase::Began, Position, ExcludeSpan(), _Found);
    if (!_Found.empty()) {
      touch = _Found.front();
      _Touch = touch->Handle();
      touch->Lock(this);
      _Delta = Engine::Vector2::zero;
      _StartPosition = Free ? touch->Position() : Position.center();
    }
  }
  if (touch != nullptr) {
    // Free adds each step's movement to the clamped offset, so travel past the edge is not stored:
    // with radius 50, 40 plus 30 becomes 50, and moving back 10 gives 40 at once.
    _Delta = Free ? _Delta + touch->DeltaPosition() : touch->Position() - Position.center();
    // Each axis is clamped on its own, so in a corner both can reach 1.
    _Delta = Engine::Vector2(std::clamp(_Delta.x, -_Radius, _Radius), std::clamp(_Delta.y, -_Radius, _Radius));
    // A rectangle of no width or height has no radius: the axes stay 0, never NaN.
    _HorizontalAxis = _Radius > 0 ? _Delta.x / _Radius : 0;
    _VerticalAxis = _Radius > 0 ? _Delta.y / _Radius : 0;
    _RoundedHorizontalAxis = Round(_HorizontalAxis, HorizontalRoundThreshold);
    _RoundedVerticalAxis = Round(_VerticalAxis, VerticalRoundThreshold);
  } else {
    _HorizontalAxis = _VerticalAxis = _RoundedHorizontalAxis = _RoundedVerticalAxis = 0;
  }
  // Runs last: a layout change seen here counts from the next step on.
  JoyElement::Update();
}

void JoyStick::OnDestroy() {
  if (TouchState* t = _Touch.Get(); t != nullptr && t->IsLockedBy(this)) t->UnLock(this);
  _Touch.Reset();
  JoyElement::OnDestroy();
}

}  // namespace Tarvo::Framework::IO

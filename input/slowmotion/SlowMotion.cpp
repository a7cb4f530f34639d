/*
 * Applies one slow-motion request at a time to the global time scale, the fixed step and the audio
 * pitch. SlowMotion saves the current values and starts the watches; the following Update calls
 * write the slowed values until the motion watch is over, and Restore then writes the saved ones
 * back. The component is enabled only while a request needs it, so SlowMotion switches it on and
 * Update switches it off.
 */
#include "input/slowmotion/SlowMotion.h"

#include <cmath>
#include <string>

#include "base/components/GamePause.h"
#include "core/audio/PitchController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework {

using Audio::PitchController;

SlowMotionEvent SlowMotionController::SlowAll;
Engine::Ref<SlowMotionController> SlowMotionController::_Instance;

namespace {
// Infinity would pass the comparison alone, so the finite test is needed as well.
bool Usable(float v) { return std::isfinite(v) && v >= 0.0f; }
}  // namespace

void SlowMotionController::RaiseSlowAll(Engine::Object* sender, const SlowMotionInfo& info) {
  if (SlowAll.Empty()) return;
  const SlowMotionEventArgs args(std::make_shared<SlowMotionInfo>(info));
  SlowAll.Raise(sender, args);
}

void SlowMotionController::ResetForTests() {
  SlowAll.Clear();
  _Instance.Reset();
}

void SlowMotionController::Awake() {
  if (_Instance) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  DynamicBehaviour::Awake();
  _Instance = this;
  _TimeScale = 1.0f;
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void SlowMotionController::HookEvents() {
  DynamicBehaviour::HookEvents();
  if (_Subscribed) return;
  SlowAll.Add(this, &SlowMotionController::SlowMotion);
  _Subscribed = true;
}

void SlowMotionController::UnhookEvents() {
  DynamicBehaviour::UnhookEvents();
  if (!_Subscribed) return;
  SlowAll.Remove(this, &SlowMotionController::SlowMotion);
  _Subscribed = false;
}

void SlowMotionController::OnDestroy() {
  // Destroyed mid-run (a scene load of a non-root controller, a test): the
  // game must not stay slowed, frozen or at the lowered pitch.
  if (_Info) Restore();
  DynamicBehaviour::OnDestroy();
  // A duplicate that is being destroyed must not clear the reference to the live controller.
  if (_Instance.Get() == this) _Instance.Reset();
}

void SlowMotionController::SlowMotion(Engine::Object*, const SlowMotionEventArgs& args) {
  // The watch counts as enabled until Restore ends it. Accepting a request before that would save
  // the slowed values as the ones to return to.
  if (!args.Motion || _MotionTW.IsEnabled()) return;
  const SlowMotionInfo& motion = *args.Motion;
  if (!Usable(motion.TimeScale) || !Usable(motion.Pitch)) {
    Engine::Log::Warning("SlowMotion refused: TimeScale and Pitch must be finite and not negative (TimeScale " +
                         std::to_string(motion.TimeScale) + ", Pitch " + std::to_string(motion.Pitch) + ")");
    return;
  }
  if (!_Info) _Info = std::make_unique<SlowMotionInfo>();
  _Info->CopyFrom(motion);
  _MotionTW.Begin(_Info->Duration, true);
  // Only the private copy is cut, for example Freez 3 with Duration 2 becomes 2; the sender's
  // request keeps its value.
  if (_Info->Freez > _Info->Duration) _Info->Freez = _Info->Duration;
  if (_Info->Freez > 0.0f) {
    _FreezeTW.Begin(_Info->Freez, true);
  } else {
    _FreezeTW.End();
  }
  SetEnabled(true);
  // Nothing has been slowed yet, since the first write happens in the next Update, so these are
  // the values to give back.
  _PreFixedDeltaTime = Engine::Time::fixedDeltaTime();
  _PreTimeScale = Engine::Time::timeScale();
  if (PitchController* pitch = PitchController::Instance()) _PrePitch = pitch->Pitch();
  _TimeScale = _Info->TimeScale;
  OnStartSlowMotion();
}

void SlowMotionController::Cancel() {
  _FreezeTW.End();
  _FreezTimeLeftWhenPaused = 0.0f;
  if (_MotionTW.IsEnabledButNotOver()) {
    // A watch of zero length is over at the next Update, so a cancelled run ends through the same
    // Restore and end event as one that ran its time.
    _MotionTW.Begin(0.0f, false);
    _TimeLeftWhenPaused = 0.0f;
  }
}

void SlowMotionController::Restore() {
  if (PitchController* pitch = PitchController::Instance()) pitch->SetPitch(_PrePitch);
  Engine::Time::SetTimeScale(_PreTimeScale);
  _TimeScale = _PreTimeScale;
  Engine::Time::SetFixedDeltaTime(_PreFixedDeltaTime);
  _MotionTW.End();
  _FreezeTW.End();
  _Info.reset();
  _TimeLeftWhenPaused = 0.0f;
  _FreezTimeLeftWhenPaused = 0.0f;
}

void SlowMotionController::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused) {
    // Taken once, on the first paused frame, because the real-time watches run on during the pause
    // and a later reading would be too small.
    if (!_Paused && _MotionTW.IsEnabled()) {
      _TimeLeftWhenPaused = _MotionTW.TimeLeft();
      _FreezTimeLeftWhenPaused = _FreezeTW.TimeLeft();
    }
    _Paused = true;
    return;
  }
  if (_Paused) {
    if (_TimeLeftWhenPaused > 0.0f) _MotionTW.Begin(_TimeLeftWhenPaused, true);
    if (_FreezTimeLeftWhenPaused > 0.0f && _Info && _Info->Freez > 0.0f) _FreezeTW.Begin(_FreezTimeLeftWhenPaused, true);
    _TimeLeftWhenPaused = 0.0f;
    _FreezTimeLeftWhenPaused = 0.0f;
    _Paused = false;
  }
  if (!_MotionTW.IsEnabled()) {
    // Idle: nothing to do until the next request enables it.
    SetEnabled(false);
    return;
  }
  if (_MotionTW.IsOver()) {
    // The saved step itself comes back: saved step x restored scale would
    // drift whenever the scale before the slow motion was not 1.
    Restore();
    SetEnabled(false);
    // Raised last, so a handler that requests a new slow motion is accepted and is not switched
    // off again by the line above.
    OnEndSlowMotion();
    return;
  }
  if (_FreezeTW.IsEnabledAndOver()) _FreezeTW.End();
  if (PitchController* pitch = PitchController::Instance()) pitch->SetPitch(_Info->Pitch);
  _TimeScale = _FreezeTW.IsEnabled() ? 0.0f : _Info->TimeScale;
  Engine::Time::SetTimeScale(_TimeScale);
  // Computed from the saved step, so it does not shrink from frame to frame: 0.02 at scale 0.2
  // gives 0.004, and a freeze gives 0.
  Engine::Time::SetFixedDeltaTime(_PreFixedDeltaTime * Engine::Time::timeScale());
}

void SlowMotionController::OnStartSlowMotion() {
  if (!StartSlowMotion.Empty()) StartSlowMotion.Raise(this, Engine::EventArgs::Empty);
}

void SlowMotionController::OnEndSlowMotion() {
  if (!EndSlowMotion.Empty()) EndSlowMotion.Raise(this, Engine::EventArgs::Empty);
}

}  // namespace Tarvo::Framework

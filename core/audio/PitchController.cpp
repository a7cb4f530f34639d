/*
 * Keeps one smoothed pitch and copies it to many sources. The controller moves the value in
 * Update; a listener compares it with its own copy and writes to its sources only when the two
 * differ. Change sets a target and a timer, and once the timer has run out Update aims back at the
 * saved pitch.
 */
#include "core/audio/PitchController.h"

#include "base/components/GamePause.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Audio {

Engine::Ref<PitchController> PitchController::_Instance;

void PitchController::Awake() {
  if (_Instance) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  DynamicBehaviour::Awake();
  _Instance = this;
  _PitchSmoothing.Reset(1.0f);
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void PitchController::OnDestroy() {
  DynamicBehaviour::OnDestroy();
  // A duplicate being destroyed must not clear the place of the first controller.
  if (_Instance.Get() == this) _Instance.Reset();
}

void PitchController::Update() {
  if (GamePause::Paused) return;
  if (_PitchTimeTW.IsEnabledAndOver()) {
    _PitchSmoothing.SetTarget(_PrePitch);
    // Ended at once: if it stayed enabled and over, each later frame would set this target again
    // and undo a SetPitch.
    _PitchTimeTW.End();
  }
  _PitchSmoothing.Update(PitchSmoothing);
  DynamicBehaviour::Update();
}

void PitchController::Change(float targetPitch, float length, bool realtime) {
  _PrePitch = _PitchSmoothing.Current();
  _PitchSmoothing.SetTarget(targetPitch);
  _PitchTimeTW.Begin(length, realtime);
}

void PitchListener::Awake() {
  DynamicBehaviour::Awake();
  RelinkAudios();
}

void PitchListener::RelinkAudios() {
  _AudioSources.clear();
  for (Engine::AudioSource* s : GetComponentsInChildren<Engine::AudioSource>(true)) _AudioSources.emplace_back(s);
}

void PitchListener::Start() {
  DynamicBehaviour::Start();
  if (PitchController* controller = PitchController::Instance()) {
    _Pitch = controller->Pitch();
  } else {
    _Pitch = 1.0f;
    Engine::Log::Warning("There is no instance of PitchController");
  }
  ApplyPitch();
}

void PitchListener::ApplyPitch() {
  for (const auto& s : _AudioSources) {
    // A source destroyed since the last RelinkAudios is passed over; one added since is not
    // reached until that is called again.
    if (s) s->SetPitch(_Pitch);
  }
}

void PitchListener::Update() {
  PitchController* controller = PitchController::Instance();
  if (controller != nullptr && controller->Pitch() != _Pitch) {
    _Pitch = controller->Pitch();
    ApplyPitch();
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Audio

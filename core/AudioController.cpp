#include "core/AudioController.h"

#include <algorithm>

#include "core/PitchController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Audio {

namespace {
double Now() { return Engine::AudioListener::dspTime(); }
void ResetTriggerOf(const std::shared_ptr<AudioTransition>& transition) {
  if (transition && transition->TriggerRef()) transition->TriggerRef()->Reset();
}
}  // namespace

AudioController::Trigger* AudioController::operator[](std::string_view triggerName) const {
  auto it = _TriggersMap.find(triggerName);
  return it != _TriggersMap.end() ? it->second.get() : nullptr;
}

AudioState* AudioController::FindState(const std::optional<std::string>& stateName) const {
  if (!stateName) return nullptr;
  for (const auto& state : States)
    if (state && state->Name == *stateName) return state.get();
  return nullptr;
}

void AudioController::Awake() {
  DynamicBehaviour::Awake();
  _TriggersMap.clear();
  for (const std::string& name : Triggers) _TriggersMap.emplace(name, std::make_shared<Trigger>(name));

  // A looping state alternates with a copy of itself, so that each repetition is
  // scheduled while the one before still plays.
  std::vector<std::shared_ptr<AudioState>> clones;
  for (const auto& state : States) {
    if (!state || !state->Loop) continue;
    auto clone = state->Clone();
    clone->Name = state->Name + "_LOOP";
    state->NextState = clone->Name;
    clone->NextState = state->Name;
    clones.push_back(std::move(clone));
  }
  States.insert(States.end(), clones.begin(), clones.end());

  for (const auto& state : States) {
    if (!state) continue;
    auto& source = gameObject().AddComponent<Engine::AudioSource>();
    state->Validate(source);
    for (const auto& transition : state->Transitions) {
      if (!transition) continue;
      auto it = _TriggersMap.find(transition->Trigger);
      transition->SetTriggerRef(it != _TriggersMap.end() ? it->second : nullptr);
    }
  }
  _CurrentState = FindState(DefaultState);
}

void AudioController::Start() {
  DynamicBehaviour::Start();
  if (auto* pitch = GetComponent<PitchListener>()) pitch->RelinkAudios();
  _NextState = nullptr;
  _InTransition = false;
  _ScheduleNextStateTW.End();
  if (_CurrentState == nullptr) return;
  if (_CurrentState->Clip) {
    _CurrentState->PrepareForPlay(false, 0.0f);
    _CurrentState->ScheduleStartTime(1.0, 0.0f);
  }
  if (_CurrentState->NextState) _ScheduleNextStateTW.Begin(_CurrentState->End - _CurrentState->Begin);
}

void AudioController::Update() {
  DynamicBehaviour::Update();
  if (_SwitchCurrentToNextStateTW.IsEnabled()) {
    if (_NextState == nullptr) {
      // A transition to a state that does not exist: abandoned.
      _SwitchCurrentToNextStateTW.End();
      if (_ActiveTransition) {
        ResetTriggerOf(_ActiveTransition);
        _ActiveTransition.reset();
      }
    } else if (_SwitchCurrentToNextStateTW.IsOver()) {
      _SwitchCurrentToNextStateTW.End();
      _ScheduleNextStateTW.End();
      ResetTriggerOf(_ActiveTransition);
      _ActiveTransition.reset();
      _CurrentState = _NextState;
      _NextState = nullptr;
      _InTransition = false;
      StopOthers();
      if (_CurrentState->NextState) _ScheduleNextStateTW.Begin(_CurrentState->End - _CurrentState->AudioStartTime());
    }
  } else if (_ScheduleNextStateTW.IsEnabled() && _ScheduleNextStateTW.TimeLeft() < BufferTime) {
    if (_CurrentState != nullptr) ScheduleNextState(_CurrentState->EndDspTime() - Now());
    _ScheduleNextStateTW.End();
  }

  if (_CurrentState == nullptr) return;
  _CurrentState->Update(VolumeFactor);
  if (_NextState != nullptr) _NextState->Update(VolumeFactor);

  if (_InTransition) return;
  for (const auto& transition : _CurrentState->Transitions) {
    if (!transition || !transition->TriggerRef() || !transition->TriggerRef()->IsActive) continue;
    TransitBy(transition);
    break;
  }
}

void AudioController::ScheduleNextState(double timeFromNow) {
  if (_CurrentState == nullptr) return;
  _NextState = FindState(_CurrentState->NextState);
  _CurrentState->ScheduleEndTime(std::max(0.0, static_cast<double>(_CurrentState->NextStateError) + timeFromNow), 0.0f);
  if (_NextState == nullptr) return;
  _SwitchCurrentToNextStateTW.Begin(timeFromNow);
  if (_NextState->Clip) {
    _NextState->PrepareForPlay(false, 0.0f);
    _NextState->ScheduleStartTime(timeFromNow, 0.0f);
  }
}

void AudioController::TransitBy(const std::shared_ptr<AudioTransition>& transition) {
  if (!transition || transition->Destination.empty()) return;
  _ActiveTransition = transition;

  const bool playing = _CurrentState != nullptr && _CurrentState->IsPlaying();
  double d = 0.0;
  if (playing) {
    const float t = _CurrentState->AudioTime();
    const float end = _CurrentState->End;
    if (transition->WaitForBreakPoint) {
      d = end - t;
      for (float b : _CurrentState->BreakPoints) {
        if (t + transition->FadeOut <= b) {
          d = b - t;
          break;
        }
      }
    } else {
      d = std::min(transition->FadeOut, end - t);
    }
  }

  if (_NextState != nullptr) _NextState->Stop();  // cancels a scheduled start
  _InTransition = true;
  _NextState = FindState(transition->Destination);
  _SwitchCurrentToNextStateTW.Begin(d);
  if (playing) _CurrentState->ScheduleEndTime(d, transition->FadeOut);

  if (_NextState == nullptr || !_NextState->Clip) return;
  float s = 0.0f;
  if (transition->Sync) {
    s = static_cast<float>(d) + (_CurrentState != nullptr ? _CurrentState->AudioTime() : 0.0f);
    if (transition->CrossFade) s -= transition->FadeIn;
  }
  _NextState->PrepareForPlay(transition->FadeIn > AudioState::MINFADETIME, s);
  const double delay = transition->CrossFade ? std::max(0.0, d - static_cast<double>(transition->FadeIn)) : d;
  _NextState->ScheduleStartTime(delay, transition->FadeIn);
}

void AudioController::FadeTo(const std::optional<std::string>& stateName, float fadeIn, float fadeOut, bool crossFade) {
  AudioState* state = FindState(stateName);
  if (state == nullptr || state == _CurrentState) return;
  auto transition = std::make_shared<AudioTransition>();
  transition->Destination = *stateName;
  transition->WaitForBreakPoint = false;
  transition->Sync = false;
  transition->FadeIn = std::max(fadeIn, 0.0f);
  transition->FadeOut = std::max(fadeOut, 0.0f);
  transition->CrossFade = crossFade;
  TransitBy(transition);
}

void AudioController::Stop() {
  if (_NextState != nullptr) _NextState->Stop();
  if (_CurrentState != nullptr) _CurrentState->Stop();
  ResetAllTriggers();
  _ActiveTransition.reset();
  _SwitchCurrentToNextStateTW.End();
  _NextState = nullptr;
  _CurrentState = FindState(DefaultState);
}

void AudioController::ResetAllTriggers() {
  for (auto& [name, trigger] : _TriggersMap) trigger->Reset();
}

void AudioController::StopOthers() {
  for (const auto& state : States)
    if (state && state.get() != _CurrentState) state->Stop();
}

float AudioController::FindNextBreakPoint(float time, const std::vector<float>& breakPoints, float end) {
  for (float b : breakPoints)
    if (b >= time) return b;
  return end;
}

}  // namespace Tarvo::Framework::Audio

/*
 * Plays audio states one after another, with one current state and at most one next state
 * scheduled ahead on the audio clock. Awake builds triggers, loop copies and sources; Start
 * schedules the default state. From then on Update works with two timers: one tells when the
 * current state is close enough to its end to schedule its successor, the other when the next
 * state becomes the current one. Triggers and FadeTo both go through TransitBy, which uses the
 * same switch timer.
 */
#include "core/audio/AudioController.h"

#include <algorithm>

#include "core/audio/PitchController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Audio {

namespace {
double Now() { return Engine::AudioListener::dspTime(); }
// Transitions made by FadeTo are given no trigger, hence the second check.
void ResetTriggerOf(const std::shared_ptr<AudioTransition>& transition) {
  if (transition && transition->TriggerRef()) transition->TriggerRef()->Reset();
}
}  // namespace

AudioController::Trigger* AudioController::operator[](std::string_view triggerName) const {
  auto it = _TriggersMap.find(triggerName);
  return it != _TriggersMap.end() ? it->second.get() : nullptr;
}

AudioState* AudioController::FindState(const std::optional<std::string>& stateName) const {
  return FindSharedState(stateName).get();
}

std::shared_ptr<AudioState> AudioController::FindSharedState(const std::optional<std::string>& stateName) const {
  if (!stateName) return nullptr;
  // The first state with the name wins, and empty entries are skipped.
  for (const auto& state : States)
    if (state && state->Name == *stateName) return state;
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
    // A looping state "A" leads to "A_LOOP" and that one back to "A"; a NextState set on it before
    // is overwritten.
    clone->Name = state->Name + "_LOOP";
    state->NextState = clone->Name;
    clone->NextState = state->Name;
    // Collected apart, because adding to States inside this loop would invalidate its iterators.
    clones.push_back(std::move(clone));
  }
  // Added before the next loop, so that the copies get their own sources and trigger links too.
  States.insert(States.end(), clones.begin(), clones.end());

  for (const auto& state : States) {
    if (!state) continue;
    auto& source = gameObject().AddComponent<Engine::AudioSource>();
    state->Validate(source);
    for (const auto& transition : state->Transitions) {
      if (!transition) continue;
      auto it = _TriggersMap.find(transition->Trigger);
      // An unknown trigger name leaves the link null, and Update passes over that transition.
      transition->SetTriggerRef(it != _TriggersMap.end() ? it->second : nullptr);
    }
  }
  _CurrentState = FindSharedState(DefaultState);
}

void AudioController::Start() {
  DynamicBehaviour::Start();
  if (auto* pitch = GetComponent<PitchListener>()) pitch->RelinkAudios();
  _NextState.reset();
  _InTransition = false;
  _ScheduleNextStateTW.End();
  if (CurrentState() == nullptr) return;
  if (CurrentState()->Clip) {
    CurrentState()->PrepareForPlay(false, 0.0f);
    CurrentState()->ScheduleStartTime(1.0, 0.0f);
  }
  if (CurrentState()->NextState) _ScheduleNextStateTW.Begin(CurrentState()->End - CurrentState()->Begin);
}

void AudioController::Update() {
  DynamicBehaviour::Update();
  if (_SwitchCurrentToNextStateTW.IsEnabled()) {
    if (NextState() == nullptr) {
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
      _NextState.reset();
      _InTransition = false;
      // Runs after _CurrentState has changed, so it stops the state just left and spares the new
      // one.
      StopOthers();
      // Counts from where the state started: with End 60 and AudioStartTime() 45 the timer runs 15
      // s.
      if (CurrentState()->NextState) _ScheduleNextStateTW.Begin(CurrentState()->End - CurrentState()->AudioStartTime());
    }
  } else if (_ScheduleNextStateTW.IsEnabled() && _ScheduleNextStateTW.TimeLeft() < BufferTime) {
    // The timer only says when to schedule; the exact delay comes from the audio clock.
    if (CurrentState() != nullptr) ScheduleNextState(CurrentState()->EndDspTime() - Now());
    _ScheduleNextStateTW.End();
  }

  if (CurrentState() == nullptr) return;
  CurrentState()->Update(VolumeFactor);
  if (NextState() != nullptr) NextState()->Update(VolumeFactor);

  // A running transition keeps further triggers waiting; otherwise the first active one in list
  // order is taken.
  if (_InTransition) return;
  for (const auto& transition : CurrentState()->Transitions) {
    if (!transition || !transition->TriggerRef() || !transition->TriggerRef()->IsActive) continue;
    TransitBy(transition);
    break;
  }
}

void AudioController::ScheduleNextState(double timeFromNow) {
  if (CurrentState() == nullptr) return;
  _NextState = FindSharedState(CurrentState()->NextState);
  // NextStateError moves the end against the start of the next state: 0.1 with 2 s to go ends this
  // one at 2.1 s, an overlap of 0.1 s. The end is scheduled even when no next state follows.
  CurrentState()->ScheduleEndTime(std::max(0.0, static_cast<double>(CurrentState()->NextStateError) + timeFromNow), 0.0f);
  if (NextState() == nullptr) return;
  _SwitchCurrentToNextStateTW.Begin(timeFromNow);
  if (NextState()->Clip) {
    NextState()->PrepareForPlay(false, 0.0f);
    NextState()->ScheduleStartTime(timeFromNow, 0.0f);
  }
}

void AudioController::TransitBy(const std::shared_ptr<AudioTransition>& transition) {
  if (!transition || transition->Destination.empty()) return;
  _ActiveTransition = transition;

  const bool playing = CurrentState() != nullptr && CurrentState()->IsPlaying();
  // Stays 0 when nothing plays, so the destination starts at once.
  double d = 0.0;
  if (playing) {
    const float t = CurrentState()->AudioTime();
    const float end = CurrentState()->End;
    if (transition->WaitForBreakPoint) {
      d = end - t;
      // Takes the first point that leaves room for the fade: at 10 s with FadeOut 2, points 11 and
      // 14 give 14, so d is 4. Without a match the state plays to its end.
      for (float b : CurrentState()->BreakPoints) {
        if (t + transition->FadeOut <= b) {
          d = b - t;
          break;
        }
      }
    } else {
      // A fade longer than the rest is cut: FadeOut 3 with 1 s left gives 1.
      d = std::min(transition->FadeOut, end - t);
    }
  }

  if (NextState() != nullptr) NextState()->Stop();  // cancels a scheduled start
  _InTransition = true;
  _NextState = FindSharedState(transition->Destination);
  _SwitchCurrentToNextStateTW.Begin(d);
  if (playing) CurrentState()->ScheduleEndTime(d, transition->FadeOut);

  if (NextState() == nullptr || !NextState()->Clip) return;
  float s = 0.0f;
  if (transition->Sync) {
    // Sync starts the next state where the current one will be by then: at 10 s with d = 4 that is
    // 14. A cross-fade of 1.5 s starts after 2.5 s, so the position becomes 12.5.
    s = static_cast<float>(d) + (CurrentState() != nullptr ? CurrentState()->AudioTime() : 0.0f);
    if (transition->CrossFade) s -= transition->FadeIn;
  }
  NextState()->PrepareForPlay(transition->FadeIn > AudioState::MINFADETIME, s);
  const double delay = transition->CrossFade ? std::max(0.0, d - static_cast<double>(transition->FadeIn)) : d;
  NextState()->ScheduleStartTime(delay, transition->FadeIn);
}

void AudioController::FadeTo(const std::optional<std::string>& stateName, float fadeIn, float fadeOut, bool crossFade) {
  AudioState* state = FindState(stateName);
  if (state == nullptr || state == CurrentState()) return;
  auto transition = std::make_shared<AudioTransition>();
  // A state was found, so stateName is known to hold a value.
  transition->Destination = *stateName;
  transition->WaitForBreakPoint = false;
  transition->Sync = false;
  transition->FadeIn = std::max(fadeIn, 0.0f);
  transition->FadeOut = std::max(fadeOut, 0.0f);
  transition->CrossFade = crossFade;
  TransitBy(transition);
}

void AudioController::Stop() {
  if (NextState() != nullptr) NextState()->Stop();
  if (CurrentState() != nullptr) CurrentState()->Stop();
  ResetAllTriggers();
  _ActiveTransition.reset();
  _SwitchCurrentToNextStateTW.End();
  _NextState.reset();
  _CurrentState = FindSharedState(DefaultState);
}

void AudioController::ResetAllTriggers() {
  for (auto& [name, trigger] : _TriggersMap) trigger->Reset();
}

void AudioController::StopOthers() {
  // Compares objects, not names, so a loop copy counts as another state.
  for (const auto& state : States)
    if (state && state.get() != CurrentState()) state->Stop();
}

float AudioController::FindNextBreakPoint(float time, const std::vector<float>& breakPoints, float end) {
  // Needs ascending points to give the nearest: with 4 and 8 and an end of 10, time 5 gives 8 and
  // time 9 gives 10.
  for (float b : breakPoints)
    if (b >= time) return b;
  return end;
}

}  // namespace Tarvo::Framework::Audio

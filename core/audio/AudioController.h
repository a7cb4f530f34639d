// AudioController: interactive music as a graph of AudioStates. Each state plays
// on a source of its own that the controller adds to its scene object at creation,
// so the next state is scheduled on the audio clock while the current one plays:
// the default state one second after start, chained states BufferTime seconds
// before the current one ends, transitions (by trigger or FadeTo) at the switch
// delay they work out. States of the controller, as labelled steps:
//   idle        no current state, or nothing scheduled
//   playing     _ScheduleNextStateTW counts down to BufferTime before the end
//   scheduled   the end and the next start are given; _SwitchCurrentToNextStateTW runs
//   transition  InTransition, started by a trigger or FadeTo, same watch
// The switch moment makes the next state current. Lookups of unknown states or
// triggers answer nullptr.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "core/audio/AudioState.h"
#include "core/audio/AudioTimeWatch.h"

namespace Tarvo::Framework::Audio {

class AudioController : public DynamicBehaviour {
 public:
  using Trigger = AudioTrigger;

  std::vector<std::shared_ptr<AudioState>> States;
  std::vector<std::string> Triggers;
  std::string DefaultState;
  float VolumeFactor = 1.0f;
  float BufferTime = 2.0f;
  float Zoom = 1.0f;
  float PanX = 0.0f, PanY = 0.0f;

  // The trigger of that name; nullptr when none has it.
  Trigger* operator[](std::string_view triggerName) const;
  AudioState* FindState(const std::optional<std::string>& stateName) const;
  void FadeTo(const std::optional<std::string>& stateName, float fadeIn, float fadeOut, bool crossFade);
  void Stop();
  void ResetAllTriggers();
  void ScheduleNextState(double timeFromNow);
  void TransitBy(const std::shared_ptr<AudioTransition>& transition);
  void StopOthers();
  static float FindNextBreakPoint(float time, const std::vector<float>& breakPoints, float end);

  // Empty once the state has left States.
  AudioState* CurrentState() const { return _CurrentState.lock().get(); }
  AudioState* NextState() const { return _NextState.lock().get(); }
  bool InTransition() const { return _InTransition; }
  const AudioTransition* ActiveTransition() const { return _ActiveTransition.get(); }
  const AudioTimeWatch& SwitchCurrentToNextStateTW() const { return _SwitchCurrentToNextStateTW; }
  const AudioTimeWatch& ScheduleNextStateTW() const { return _ScheduleNextStateTW; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::map<std::string, std::shared_ptr<Trigger>, std::less<>> _TriggersMap;
  std::shared_ptr<AudioState> FindSharedState(const std::optional<std::string>& stateName) const;

  // Weak: States may be changed from outside.
  std::weak_ptr<AudioState> _CurrentState;
  std::weak_ptr<AudioState> _NextState;
  AudioTimeWatch _SwitchCurrentToNextStateTW;
  AudioTimeWatch _ScheduleNextStateTW;
  bool _InTransition = false;
  std::shared_ptr<AudioTransition> _ActiveTransition;
};

}  // namespace Tarvo::Framework::Audio

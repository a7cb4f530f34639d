// AudioState and AudioTransition: the states of the interactive music graph and
// the ways out of them (edited in the scene). A state is a stretch [Begin, End] of
// one clip, played on a source of its own (given by Validate, owned by the
// controller's scene object); without a source or clip its operations do nothing.
// Times called "now" are the audio clock's. Arrays of a clone are shared.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/SoundCategory.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Tarvo::Framework::Audio {

// A named switch that game code sets and the controller resets.
class AudioTrigger {
 public:
  explicit AudioTrigger(std::string name) : Name(std::move(name)) {}
  std::string Name;
  bool IsActive = false;
  void Set() { IsActive = true; }
  void Reset() { IsActive = false; }
};

struct AudioTransition {
  std::string Destination;
  std::string Trigger;
  float FadeIn = 0.0f;
  float FadeOut = 0.0f;
  bool WaitForBreakPoint = true;
  bool CrossFade = false;
  bool Sync = false;

  // The resolved trigger; empty when no trigger has the name.
  const std::shared_ptr<AudioTrigger>& TriggerRef() const { return _TriggerRef; }
  void SetTriggerRef(std::shared_ptr<AudioTrigger> trigger) { _TriggerRef = std::move(trigger); }

 private:
  std::shared_ptr<AudioTrigger> _TriggerRef;
};

class AudioState {
 public:
  static constexpr float MINFADETIME = 0.01f;

  // Ascending order of floats, shared.
  struct FloatComparer {
    static const FloatComparer& Instance();
    int Compare(float x, float y) const { return x < y ? -1 : (y < x ? 1 : 0); }
  };

  std::string Name;
  std::optional<std::string> NextState;
  bool Loop = false;
  std::shared_ptr<Engine::AudioClip> Clip;
  SoundCategory Category = SoundCategory::Music;
  std::vector<std::shared_ptr<AudioTransition>> Transitions;
  std::vector<float> BreakPoints;
  float VolumeFactor = 1.0f;
  float Begin = 0.0f;
  float End = 0.0f;
  float X = 0.0f, Y = 0.0f;
  float NextStateError = 0.0f;

  Engine::AudioSource* Audio() const { return _Audio.Get(); }
  double EndDspTime() const { return _EndDspTime; }
  void SetEndDspTime(double t) { _EndDspTime = t; }
  double StartDspTime() const { return _StartDspTime; }
  void SetStartDspTime(double t) { _StartDspTime = t; }
  float AudioStartTime() const { return _AudioStartTime; }
  float AudioEndTime() const { return _AudioEndTime; }
  float FadeInDuration() const { return _FadeInDuration; }
  float FadeOutDuration() const { return _FadeOutDuration; }
  bool IsPlaying() const;
  float AudioTime() const;

  void Validate(Engine::AudioSource& source);
  void PrepareForPlay(bool fadeIn, float syncTime);
  void ScheduleStartTime(double timeFromNow, float fadeIn);
  void ScheduleEndTime(double timeFromNow, float fadeOut);
  void Update(float volumeFactor);
  float GetVolume() const;
  void Stop();
  void SortBreakPoints();
  // Every setting copied, no run-time field.
  std::shared_ptr<AudioState> Clone() const;

 private:
  Engine::Ref<Engine::AudioSource> _Audio;
  float _FadeInDuration = 0.0f;
  float _FadeOutDuration = 0.0f;
  float _AudioEndTime = 0.0f;
  float _AudioStartTime = 0.0f;
  double _EndDspTime = 0.0;
  double _StartDspTime = 0.0;
};

}  // namespace Tarvo::Framework::Audio

// PitchController: one global pitch, smoothed, that PitchListener components copy
// onto the sources of their objects. Change() moves it to a target for a while and
// then lets it glide back. The first controller is Instance and, at the scene
// root, survives scene loads; a later one at the root destroys its object, one
// below a parent stays inert. Nothing moves while the game is paused.
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/Smoothing.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace Tarvo::Framework::Audio {

class PitchController : public DynamicBehaviour {
 public:
  SmoothingParameters PitchSmoothing;

  static PitchController* Instance() { return _Instance.Get(); }

  // The smoothed pitch now; setting it sets where it glides to.
  float Pitch() const { return _PitchSmoothing.Current(); }
  void SetPitch(float pitch) { _PitchSmoothing.SetTarget(pitch); }
  // Glides to targetPitch, and back to the pitch of now after `length` seconds.
  void Change(float targetPitch, float length, bool realtime);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  Smoothing _PitchSmoothing;
  TimeWatch _PitchTimeTW;
  float _PrePitch = 1.0f;
  static Engine::Ref<PitchController> _Instance;
};

class PitchListener : public DynamicBehaviour {
 public:
  void ApplyPitch();
  // Collects the sources of the object and below it again.
  void RelinkAudios();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::vector<Engine::Ref<Engine::AudioSource>> _AudioSources;
  float _Pitch = 1.0f;
};

}  // namespace Tarvo::Framework::Audio

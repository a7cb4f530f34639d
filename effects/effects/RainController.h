// RainController: turns rain on and off with cross-fades of the rain particles, a
// looping rain sound (through the Fading on the same object, whose alpha 1 is
// silent) and the wet shine of SpecularController. States:
//   dry      StartRain -> starting (over the fader's FadeInTime + 0.1 s) -> raining
//   raining  StopRain  -> stopping (over FadeOutTime + 0.1 s)            -> dry
// A start during a stop (or the reverse) restarts the timer from the fader's state;
// the rate and shine follow the new direction from 0 or from full. Runs while the
// game is paused. RainLight is enabled only while it rains. A singleton: the first
// one created is Instance; a later one destroys its object. A missing Particle,
// RainLight, audio source or fader is logged once and the rest runs.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class AudioSource;
class Light;
class ParticleSystem;
}  // namespace Engine

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::Effects {

class RainLight;
class SpecularController;

class RainController : public DynamicBehaviour {
 public:
  static RainController* Instance() { return _Instance.Get(); }

  Engine::Ref<Engine::Light> SceneLight;
  Engine::Ref<Effects::RainLight> RainLight;
  Engine::Ref<Engine::ParticleSystem> Particle;
  Engine::Ref<SpecularController> Specular;
  float MaxEmission = 300;
  float RainVolume = 0.5f;
  Engine::Color RainSpecular{0, 0, 0, 0};

  void StartRain();
  void StopRain();
  bool IsRaining() const { return _IsRaining; }
  bool IsStarting() const { return _Starting; }
  bool IsStopping() const { return _Stopping; }

 protected:
  void Awake() override;
  void GetReferences() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetShine(const Engine::Color& color);
  void SetRate(float rate);

  static Engine::Ref<RainController> _Instance;
  TimeWatch _FadeTW;
  bool _Starting = false, _Stopping = false;
  Engine::Ref<Engine::AudioSource> _RainAudio;
  Engine::Ref<Fading> _Fading;
  bool _IsRaining = false;
  bool _Duplicate = false;
};

}  // namespace Tarvo::Framework::Effects

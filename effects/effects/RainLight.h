// RainLight: lightning while it is enabled. At random intervals (between 0.6 x
// Interval and Interval of scaled time) a flash follows one of Curves, chosen at
// random: the light's intensity and colour and the sky's "_Exposure" rise with the
// curve and are restored at its end; LightingParticle emits one particle, and one of
// Sounds thunders _MaxCurveTime + 1 s after the flash began. A flash that starts
// while another runs keeps the values saved by the first, so the light returns to
// its own. Frozen while the game is paused; disabling drops a running flash and
// restores the values. Optional references are skipped when absent; empty Curves
// give no flash and one warning.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Light;
class Material;
class ParticleSystem;
}  // namespace Engine

namespace Tarvo::Framework::Effects {

class RainLight : public DynamicBehaviour {
 public:
  Engine::Ref<Engine::Light> SceneLight;
  Engine::Color LightColor{1, 1, 1, 1};
  std::shared_ptr<Engine::Material> PanoramicSky;
  std::vector<Engine::AnimationCurve> Curves;
  std::vector<std::shared_ptr<Engine::AudioClip>> Sounds;
  Engine::Ref<Engine::ParticleSystem> LightingParticle;
  float ExtraIntensity = 3;
  float ExtraExposure = 1;
  float Interval = 30;
  float CurveSpeed = 1;

  void Reschedule();
  bool IsFlashing() const { return _ActiveCurve >= 0; }
  float CurveTime() const { return _CurveTime; }
  const TimeWatch& IntervalWatch() const { return _IntervalTW; }
  const TimeWatch& SoundWatch() const { return _SoundTW; }

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Restore();

  int _ExposureNameId = 0;
  float _PreExposure = 0, _PreIntensity = 0;
  Engine::Color _PreLightColor;
  TimeWatch _IntervalTW, _SoundTW;
  int _ActiveCurve = -1;  // index into Curves; -1: no flash
  float _CurveTime = 0, _MaxCurveTime = 0;
  Engine::Ref<Engine::AudioSource> _Audio;
  bool _WarnedCurves = false;
};

}  // namespace Tarvo::Framework::Effects

/*
 * Runs one timer that blends the particle rate and the specular colour between dry and wet, beside
 * a Fading that drives the sound. StartRain and StopRain set the direction flags, start the fader
 * and begin the timer; Update then moves the blend until the timer is over and writes the exact
 * end values. Awake puts the parts into the dry state first. Particle, light, shine, sound and
 * fader are each tested before use, so the blend goes on without them.
 */
#include "effects/effects/RainController.h"

#include <algorithm>

#include "core/Global.h"
#include "core/animation/Fading.h"
#include "effects/effects/RainLight.h"
#include "effects/effects/SpecularController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo::Framework::Effects {

Engine::Ref<RainController> RainController::_Instance;

void RainController::Awake() {
  if (_Instance && _Instance.Get() != this) {
    // Marks the object before its destruction, so that OnDestroy skips the base clean-up for a
    // duplicate, whose base Awake did not run.
    _Duplicate = true;
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  DynamicBehaviour::Awake();
  if (Effects::RainLight* light = RainLight.Get()) {
    // A scene light already set on the RainLight is kept.
    if (!light->SceneLight) light->SceneLight = SceneLight;
    light->SetEnabled(false);
  } else {
    Engine::Log::Warning("RainController: no RainLight, no lightning");
  }
  if (Engine::ParticleSystem* p = Particle.Get()) {
    p->gameObject().SetActive(false);
  } else {
    Engine::Log::Warning("RainController: no Particle, the rain is not seen");
  }
  if (_Fading != nullptr) _Fading->FullyVisible();
  if (_RainAudio != nullptr) {
    _RainAudio->SetVolume(0);
    _RainAudio->Stop();
  }
}

void RainController::GetReferences() {
  DynamicBehaviour::GetReferences();
  _RainAudio = gameObject().GetComponent<Engine::AudioSource>();
  _Fading = gameObject().GetComponent<Fading>();
  if (_RainAudio == nullptr) Engine::Log::Warning("RainController: no audio source, the rain is not heard");
  if (_Fading == nullptr) Engine::Log::Warning("RainController: no Fading, the rain cross-fades at once");
}

void RainController::OnDestroy() {
  if (_Duplicate) return;
  if (_Instance.Get() == this) _Instance = nullptr;
  DynamicBehaviour::OnDestroy();
}

void RainController::SetShine(const Engine::Color& color) {
  if (SpecularController* s = Specular.Get()) s->SetSpecularColor(color);
}

void RainController::SetRate(float rate) {
  if (Engine::ParticleSystem* p = Particle.Get()) p->emission.rateOverTime = rate;
}

void RainController::StartRain() {
  if (_IsRaining) return;
  _IsRaining = true;
  if (_RainAudio != nullptr) _RainAudio->Play();
  if (_Fading != nullptr) _Fading->FadeToZero(false);
  _Starting = true;
  _Stopping = false;
  if (Effects::RainLight* light = RainLight.Get()) light->SetEnabled(true);
  if (Engine::ParticleSystem* p = Particle.Get()) {
    // The rate is zeroed before the object is switched on, so no drops come out at the rate left
    // from before.
    p->emission.rateOverTime = 0;
    p->emission.enabled = true;
    p->gameObject().SetActive(true);
  }
  if (SpecularController* s = Specular.Get()) s->SetSpecularColor(s->DefaultColor);
  // With a fader of 1 s the blend takes 1.1 s; without a fader it still takes 0.1 s.
  _FadeTW.Begin((_Fading != nullptr ? _Fading->FadeInTime : 0.0f) + 0.1f);
}

void RainController::StopRain() {
  if (!_IsRaining) return;
  _IsRaining = false;
  if (Effects::RainLight* light = RainLight.Get()) light->SetEnabled(false);
  if (_Fading != nullptr) _Fading->FadeToOne(false);
  _Starting = false;
  _Stopping = true;
  _FadeTW.Begin((_Fading != nullptr ? _Fading->FadeOutTime : 0.0f) + 0.1f);
  // The way down starts from full wet, even when the stop comes in the middle of a start. The rate
  // follows in the next Update, where the percentage is near 0.
  SetShine(RainSpecular);
}

void RainController::Update() {
  DynamicBehaviour::Update();
  if (_RainAudio != nullptr) {
    // Alpha 0.2, a RainVolume of 0.5 and an FX volume of 0.5 give 0.8 x 0.5 x 0.5 = 0.2. This
    // stands above the timer's early return, so the volume also follows the settings between
    // cross-fades.
    float volume = (1 - (_Fading != nullptr ? _Fading->Alpha() : 0.0f)) * RainVolume;
    if (Global* global = Global::Instance()) volume *= global->Settings().FxVolume();
    _RainAudio->SetVolume(volume);
  }
  if (!_FadeTW.IsEnabled()) return;
  const SpecularController* specular = Specular.Get();
  const Engine::Color dry = specular != nullptr ? specular->DefaultColor : Engine::Color();
  if (_FadeTW.IsOver()) {
    _FadeTW.End();
    if (_Starting) {
      SetRate(MaxEmission);
      SetShine(RainSpecular);
    } else if (_Stopping) {
      SetRate(0);
      if (Engine::ParticleSystem* p = Particle.Get()) p->gameObject().SetActive(false);
      SetShine(dry);
      // The sound is stopped here and not in StopRain, so that it can be heard fading out.
      if (_RainAudio != nullptr) _RainAudio->Stop();
    }
    _Starting = _Stopping = false;
    return;
  }
  const float p = _FadeTW.Percent();
  // A quarter into a stop p is 0.25, so d is 0.75 and a MaxEmission of 300 gives a rate of 225.
  const float d = std::clamp(_Starting ? p : 1 - p, 0.0f, 1.0f);
  SetRate(MaxEmission * d);
  SetShine(dry + (RainSpecular - dry) * d);
}

}  // namespace Tarvo::Framework::Effects

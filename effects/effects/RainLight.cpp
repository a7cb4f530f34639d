#include "effects/effects/RainLight.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo::Framework::Effects {

void RainLight::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Audio = gameObject().GetComponent<Engine::AudioSource>();
  _ExposureNameId = Engine::Material::PropertyToID("_Exposure");
}

void RainLight::OnEnable() {
  DynamicBehaviour::OnEnable();
  Reschedule();
  if (Engine::ParticleSystem* p = LightingParticle.Get()) p->emission.enabled = false;
}

void RainLight::Reschedule() { _IntervalTW.Begin(Engine::Random::Range(0.6f * Interval, Interval)); }

void RainLight::Restore() {
  if (Engine::Light* light = SceneLight.Get()) {
    light->intensity = _PreIntensity;
    light->color = _PreLightColor;
  }
  if (PanoramicSky) PanoramicSky->SetFloat(_ExposureNameId, _PreExposure);
}

void RainLight::Update() {
  if (Global::IsGamePaused) return;
  // Thunder.
  if (_SoundTW.IsEnabledAndOver()) {
    _SoundTW.End();
    if (!Sounds.empty()) {
      const auto& clip = Sounds[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Sounds.size())))];
      if (Global* global = Global::Instance()) {
        global->PlayOneShot(_Audio.Get(), clip, Audio::SoundCategory::FX);
      } else if (_Audio != nullptr) {
        _Audio->PlayOneShot(clip);
      }
    }
  }
  if (_IntervalTW.IsEnabledAndOver()) {
    if (Curves.empty()) {
      if (!_WarnedCurves) Engine::Log::Warning("RainLight: no Curves, no lightning");
      _WarnedCurves = true;
      Reschedule();
    } else {
      // Values are saved only from the light at rest: a flash over a flash would
      // otherwise take the flashed values as the ones to return to.
      if (_ActiveCurve < 0) {
        if (Engine::Light* light = SceneLight.Get()) {
          _PreIntensity = light->intensity;
          _PreLightColor = light->color;
        }
        if (PanoramicSky) _PreExposure = PanoramicSky->GetFloat(_ExposureNameId);
      }
      _ActiveCurve = Engine::Random::Range(0, static_cast<int>(Curves.size()));
      const Engine::AnimationCurve& curve = Curves[static_cast<size_t>(_ActiveCurve)];
      _CurveTime = 0;
      _MaxCurveTime = curve.length() > 0 ? curve.keys().back().time : 0.0f;
      _SoundTW.Begin(_MaxCurveTime + 1.0f);
      Reschedule();
      if (Engine::ParticleSystem* p = LightingParticle.Get()) p->Emit(1);
    }
  } else if (_ActiveCurve >= 0) {
    _CurveTime += Engine::Time::deltaTime() * CurveSpeed;
    if (_CurveTime >= _MaxCurveTime || _ActiveCurve >= static_cast<int>(Curves.size())) {
      _ActiveCurve = -1;
      Restore();
    } else {
      const float v = Curves[static_cast<size_t>(_ActiveCurve)].Evaluate(_CurveTime);
      if (Engine::Light* light = SceneLight.Get()) {
        light->intensity = _PreIntensity + v * ExtraIntensity;
        const float t = std::clamp(v, 0.0f, 1.0f);
        light->color = _PreLightColor + (LightColor - _PreLightColor) * t;
      }
      if (PanoramicSky) PanoramicSky->SetFloat(_ExposureNameId, _PreExposure + v * ExtraExposure);
    }
  }
  DynamicBehaviour::Update();
}

void RainLight::OnDisable() {
  if (_ActiveCurve >= 0) {
    _ActiveCurve = -1;
    _SoundTW.End();
    Restore();
  }
  if (_Audio != nullptr) _Audio->Stop();
  _CurveTime = _MaxCurveTime;
  DynamicBehaviour::OnDisable();
}

}  // namespace Tarvo::Framework::Effects

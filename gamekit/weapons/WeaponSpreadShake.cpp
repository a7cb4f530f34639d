#include "gamekit/weapons/WeaponSpreadShake.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {

namespace {

float SmoothStep(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3.0f - 2.0f * u);
}

}  // namespace

WeaponSpreadShakeEventHandler WeaponSpreadShake::ShakeAll;

void WeaponSpreadShake::RaiseShakeAll(Engine::Object* sender, const WeaponSpreadShakeParams& info,
                                      const Engine::Vector3& source) {
  if (ShakeAll.Empty()) return;
  const WeaponSpreadShakeEventArgs args(info, source);
  ShakeAll.Raise(sender, args);
}

Engine::Vector2* WeaponSpreadShake::SelectedSpread() const {
  WeaponProjectile* p = _Weapon != nullptr ? _Weapon->SelectedProjectile() : nullptr;
  return p != nullptr ? &p->Spread : nullptr;
}

void WeaponSpreadShake::Awake() {
  DynamicBehaviour::Awake();
  _Weapon = gameObject().GetComponent<Weapon>();
  if (Engine::Vector2* spread = SelectedSpread()) _BaseSpread = *spread;
}

void WeaponSpreadShake::HookEvents() {
  DynamicBehaviour::HookEvents();
  ShakeAll.Add(this, &WeaponSpreadShake::OnCameraShake);
}

void WeaponSpreadShake::UnhookEvents() {
  ShakeAll.Remove(this, &WeaponSpreadShake::OnCameraShake);
  DynamicBehaviour::UnhookEvents();
}

void WeaponSpreadShake::OnCameraShake(Engine::Object*, const WeaponSpreadShakeEventArgs& args) {
  Shake(args.Shake, args.Source);
}

void WeaponSpreadShake::Shake(WeaponSpreadShakeParams shakeInfo, const Engine::Vector3& sourceOfShake) {
  if (_ShakeTimeTW.IsEnabled() && shakeInfo.Priority < _Shake.Priority) return;
  float factor = 1.0f;
  if (shakeInfo.ByDistance) {
    const float d = Engine::Vector3::Distance(transform().position(), sourceOfShake);
    if (!(d < shakeInfo.Range)) return;  // NaN reaches nobody either
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    factor = 1.0f - std::clamp(d / std::max(shakeInfo.Range, tiny), 0.0f, 1.0f);
    if (!(factor > 0.0f)) return;
    shakeInfo.Range = std::max(shakeInfo.Range, tiny);
  }
  Engine::Vector2* spread = SelectedSpread();
  if (spread == nullptr) return;
  if (!_ShakeTimeTW.IsEnabled()) _BaseSpread = *spread;
  _Shake = shakeInfo;
  _Shake.Intensity = Engine::Vector2(shakeInfo.Intensity.x * factor, shakeInfo.Intensity.y * factor);
  _ShakeTimeTW.Begin(_Shake.TotalTime(), RealTime);
  _BeginFadeOut = _Shake.FadeIn + _Shake.Duration;
  SetEnabled(true);
}

void WeaponSpreadShake::Update() {
  DynamicBehaviour::Update();
  if (!_ShakeTimeTW.IsEnabled()) return;
  if (_ShakeTimeTW.IsOver()) {
    Stop();
    return;
  }
  Engine::Vector2* spread = SelectedSpread();
  if (spread == nullptr) return;
  const float t = _ShakeTimeTW.ElapsedTime();
  float f = 1.0f;
  // Zero fade times never divide: t < 0 is never true, and t past the end is Stop.
  if (t < _Shake.FadeIn) {
    const float u = t / _Shake.FadeIn;
    f = _Shake.SmoothFading ? SmoothStep(u) : u;
  } else if (t > _BeginFadeOut && _Shake.FadeOut > 0.0f) {
    const float u = (t - _BeginFadeOut) / _Shake.FadeOut;
    f = 1.0f - (_Shake.SmoothFading ? SmoothStep(u) : u);
  }
  *spread = Engine::Vector2(_BaseSpread.x + f * Engine::Random::Range(0.0f, _Shake.Intensity.x),
                            _BaseSpread.y + f * Engine::Random::Range(0.0f, _Shake.Intensity.y));
}

void WeaponSpreadShake::Stop() {
  if (!_ShakeTimeTW.IsEnabled()) return;
  _ShakeTimeTW.End();
  if (Engine::Vector2* spread = SelectedSpread()) *spread = _BaseSpread;
  SetEnabled(false);
}

void WeaponShakeOnEnable::OnEnable() {
  StaticBehaviour::OnEnable();
  WeaponSpreadShake::RaiseShakeAll(this, Shake, transform().position());
}

}  // namespace Tarvo::Framework::Weapons

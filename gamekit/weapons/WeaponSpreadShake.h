// WeaponSpreadShake: a temporary widening of a weapon's spread that any object can
// broadcast (RaiseShakeAll). Placed on a Weapon's object, it adds a random extra
// spread, faded in, held and faded out, to the selected projectile's Spread and puts
// the base spread back when the shake ends. Idle it is disabled; a running shake is
// replaced only by one of equal or higher Priority. WeaponShakeOnEnable broadcasts
// its shake whenever its object is enabled.
// A shake with zero fade times has no fade; ByDistance with a Range of 0 or less
// reaches nobody. Without a weapon (or its selected projectile) nothing changes.
#pragma once

#include "engine/core/Ref.h"
#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Object;
}

namespace Tarvo::Framework::Weapons {

class Weapon;

struct WeaponSpreadShakeParams {
  int Priority = 0;
  Engine::Vector2 Intensity;  // degrees of extra spread per axis
  float FadeIn = 0.0f;
  float Duration = 0.0f;
  float FadeOut = 0.0f;
  float Range = 0.0f;
  bool ByDistance = false;
  bool SmoothFading = false;
  float TotalTime() const { return FadeIn + Duration + FadeOut; }
};

class WeaponSpreadShakeEventArgs : public Engine::EventArgs {
 public:
  WeaponSpreadShakeEventArgs(const WeaponSpreadShakeParams& shake, const Engine::Vector3& source)
      : Shake(shake), Source(source) {}
  WeaponSpreadShakeParams Shake;
  Engine::Vector3 Source;
};

using WeaponSpreadShakeEventHandler = Engine::Event<Engine::Object*, const WeaponSpreadShakeEventArgs&>;

class WeaponSpreadShake : public DynamicBehaviour {
 public:
  static WeaponSpreadShakeEventHandler ShakeAll;
  bool RealTime = true;

  // Nothing without listeners.
  static void RaiseShakeAll(Engine::Object* sender, const WeaponSpreadShakeParams& info, const Engine::Vector3& source);
  virtual void Shake(WeaponSpreadShakeParams shakeInfo, const Engine::Vector3& sourceOfShake);
  void Stop();
  void OnCameraShake(Engine::Object* sender, const WeaponSpreadShakeEventArgs& args);
  bool IsShaking() const { return _ShakeTimeTW.IsEnabled(); }

 protected:
  void Awake() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void Update() override;

 private:
  Engine::Vector2* SelectedSpread() const;

  WeaponSpreadShakeParams _Shake;
  TimeWatch _ShakeTimeTW;
  Engine::Ref<Weapon> _Weapon;
  Engine::Vector2 _BaseSpread;
  float _BeginFadeOut = 0.0f;
};

class WeaponShakeOnEnable : public StaticBehaviour {
 public:
  WeaponSpreadShakeParams Shake;

 protected:
  void OnEnable() override;
};

}  // namespace Tarvo::Framework::Weapons

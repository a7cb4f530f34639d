// Small presentation components of a Weapon that turn its events into effects;
// none of them changes the weapon's state.
//   MuzzleFlash        an object that shows for LifeTime after each shot (or, with
//                      Continues, while the trigger is held), randomly scaled, and
//                      spawns the selected projectile's particle template.
//   MuzzleStart        the same, woken once per trigger pull, unscaled.
//   ShakeOnFire        broadcasts a camera shake from its position on every shot.
//   WeaponShellParticle emits one shell from its particle system per shot.
// The weapon is a weak reference set by the scene; its events are followed from
// creation to destruction. Without a weapon a component logs a warning and stays
// idle.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class ParticleSystem;
}

namespace Tarvo::Framework {
class CameraShakeParams;
}

namespace Tarvo::Framework::Weapons {

class Weapon;
class WeaponShootEventArgs;

class MuzzleFlash : public DynamicBehaviour {
 public:
  Engine::Ref<Weapons::Weapon> Weapon;
  // Templates by projectile index; an empty entry spawns nothing.
  std::vector<Engine::Ref<Engine::SceneObject>> Particle;
  float LifeTime = 0.2f;
  float MinScale = 0.9f;
  float MaxScale = 1.1f;
  bool Continues = false;
  bool IgnoreTimeScale = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void HookEvents() override;
  void UnhookEvents() override;

 private:
  void OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&);
  Engine::Ref<Weapons::Weapon> _Hooked;
  TimeWatch _LifeTimeTW;
};

class MuzzleStart : public DynamicBehaviour {
 public:
  Engine::Ref<Weapons::Weapon> Weapon;
  std::vector<Engine::Ref<Engine::SceneObject>> Particle;
  float LifeTime = 1.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void HookEvents() override;
  void UnhookEvents() override;

 private:
  void OnFireStarted(Weapons::Weapon&);
  Engine::Ref<Weapons::Weapon> _Hooked;
  TimeWatch _LifeTimeTW;
};

class ShakeOnFire : public StaticBehaviour {
 public:
  std::shared_ptr<CameraShakeParams> Shake;

  // The editor's check of changed values: the shake is clamped to what plays.
  void OnValidate();

 protected:
  void GetReferences() override;
  void HookEvents() override;
  void UnhookEvents() override;

 private:
  void OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&);
  Engine::Ref<Weapons::Weapon> _Wp;
};

class WeaponShellParticle : public Engine::Component {
 public:
  Engine::Ref<Weapons::Weapon> Weapon;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&);
  Engine::Ref<Weapons::Weapon> _Hooked;
  Engine::Ref<Engine::ParticleSystem> _Particle;
};

}  // namespace Tarvo::Framework::Weapons

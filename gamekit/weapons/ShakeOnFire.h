// ShakeOnFire: a presentation component of a Weapon: broadcasts a camera shake
// from its position on every shot. It does not change the weapon's state.
// The weapon is a weak reference set by the scene; its events are followed from
// creation to destruction. Without a weapon it logs a warning and stays idle.
#pragma once

#include <memory>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {
class CameraShakeParams;
}

namespace Tarvo::Framework::Weapons {
class Weapon;
class WeaponShootEventArgs;
}  // namespace Tarvo::Framework::Weapons

namespace Tarvo::Framework::Weapons {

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

}  // namespace Tarvo::Framework::Weapons

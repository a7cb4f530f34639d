// WeaponKick: the recoil of a gun model. Each shot makes the sibling Fading rise
// and fall once; while it fades the enabled channels sit at the rest pose plus
// alpha times their delta (position along the model's own axes), and the rest
// pose comes back when the fade ends. The rest pose is the local pose at start
// (SaveAsRestPoint takes the current one). Without a weapon or a Fading it logs a
// warning and stays still.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::Weapons {

class Weapon;
class WeaponShootEventArgs;

class WeaponKick : public DynamicBehaviour {
 public:
  Engine::Ref<Weapons::Weapon> Weapon;
  bool PositionEnable = true;
  bool RotationEnable = false;
  bool ScaleEnable = false;
  Engine::Vector3 DeltaPosition;
  Engine::Vector3 DeltaRotation;  // degrees
  Engine::Vector3 DeltaScale;

  void SaveAsRestPoint();

 protected:
  void GetReferences() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void Start() override;
  void Update() override;

 private:
  void OnShoot(Weapons::Weapon*, const WeaponShootEventArgs&);
  Engine::Ref<Fading> _Fading;
  Engine::Ref<Weapons::Weapon> _Hooked;
  Engine::Vector3 _LocalPosition;
  Engine::Vector3 _LocalEulerAngles;
  Engine::Vector3 _LocalScale{1, 1, 1};
  bool _Reset = false;
};

}  // namespace Tarvo::Framework::Weapons

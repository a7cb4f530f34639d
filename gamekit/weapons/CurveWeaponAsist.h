// CurveWeaponAsist: aims the curve projectiles of the sibling Weapon while it
// fires (enabled from FireStarted to FireStoped). Each fixed step a ray along
// AimDirection's forward axis picks the target: a near hit (under 10) becomes a
// point at least 3 ahead on the thrower's horizontal plane, a far hit the hit
// point, nothing 50 ahead; the throw angle follows the spawn direction's
// elevation within [MinAngle, MaxAngle]. Without AimDirection it warns once and
// leaves the target alone; without a weapon it does nothing.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Tarvo::Framework::Weapons {

class Weapon;

class CurveWeaponAsist : public DynamicBehaviour {
 public:
  int Layers = 0x00FFFFFF;
  Engine::Ref<Engine::Transform> AimDirection;
  float MinAngle = 45.0f;
  float MaxAngle = 45.0f;
  float MaxDistance = 100.0f;

  void UpdateTarget();

 protected:
  void GetReferences() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void Start() override;
  void FixedUpdate() override { UpdateTarget(); }

 private:
  void OnFireStarted(Weapon&);
  void OnFireStoped(Weapon&);
  Engine::Ref<Weapon> _Weapon;
  bool _Warned = false;
};

}  // namespace Tarvo::Framework::Weapons

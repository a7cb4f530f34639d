// WeaponItem: makes the sibling Weapon an inventory item. On the ground its
// collider and pick-up Trigger are on and its pool life time runs; picked up,
// they are off, the inventory's colliders are ignored by its bullets and the
// inventory's object owns the weapon; equipped, it takes the inventory's tag and
// shows its renderer after the DelayRender's delay; disarmed, it stops firing and
// cuts a running reload sound; dropped, it is back on the ground at rest.
// Picking up a second weapon of the same kind merges its rounds per projectile
// index both weapons have. Every operation leaves the weapon alone when the
// object has none.
#pragma once

#include "engine/core/Ref.h"
#include "gamekit/managers/Inventory.h"

namespace Engine {
class Collider;
class Renderer;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Modules {
class DelayRender;
}

namespace Tarvo::Framework::Weapons {

class Weapon;

class WeaponItem : public Managers::InventoryItem {
 public:
  Engine::Ref<Engine::SceneObject> Trigger;
  // Stored for scenes and animation.
  Engine::Ref<Engine::Transform> LeftHandTarget;
  Engine::Ref<Engine::Transform> RightHandTarget;

  Weapons::Weapon* Weapon() const { return _Weapon.Get(); }

  // `sameItem` must be a WeaponItem: anything else is an ArgumentException.
  void AddAmmo(InventoryItem& sameItem) override;
  void Equip() override;
  void Disarm() override;
  void Pickup() override;
  void Drop() override;
  void EnableCache(bool enable);

 protected:
  void GetReferences() override;

 private:
  Engine::SceneObject* InventoryObject() const;
  void SetTriggerActive(bool active);
  void SetColliderEnabled(bool enabled);
  void SetWeaponOwner();
  void ResetWeaponOwner();

  Engine::Ref<Weapons::Weapon> _Weapon;
  Engine::Ref<Modules::DelayRender> _DelayRender;
  Engine::Ref<Engine::Renderer> _Renderer;
  Engine::Ref<Engine::Collider> _Collider;
};

}  // namespace Tarvo::Framework::Weapons

/*
 * Carries out the inventory's operations on a weapon object by switching its sibling components
 * and by editing the weapon's owner, tag and ignored colliders. Pickup and Drop mirror each other:
 * what the first turns off or adds, the second turns on or removes. Both find the holder through
 * the item's group, so the item must still belong to it while they run. Sibling components are
 * looked up once in GetReferences or on use, and optional ones may be absent.
 */
#include "gamekit/weapons/WeaponItem.h"

#include "base/managers/CacheLifeTime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponSound.h"
#include "input/modules/ActivationModules.h"

namespace Tarvo::Framework::Weapons {

void WeaponItem::GetReferences() {
  InventoryItem::GetReferences();
  _Weapon = gameObject().GetComponent<Weapons::Weapon>();
  _DelayRender = gameObject().GetComponent<Modules::DelayRender>();
  _Renderer = gameObject().GetComponent<Engine::Renderer>();
  _Collider = gameObject().GetComponent<Engine::Collider>();
}

// Null while the item is in no group or the group has no inventory; callers then skip the part
// that concerns the holder.
Engine::SceneObject* WeaponItem::InventoryObject() const {
  const Managers::InventoryGroup* group = Group();
  if (group == nullptr || group->Inventory() == nullptr) return nullptr;
  return &group->Inventory()->gameObject();
}

void WeaponItem::SetTriggerActive(bool active) {
  if (Engine::SceneObject* trigger = Trigger.Get()) trigger->SetActive(active);
}

void WeaponItem::SetColliderEnabled(bool enabled) {
  if (_Collider != nullptr) _Collider->SetEnabled(enabled);
}

void WeaponItem::SetWeaponOwner() {
  if (Engine::SceneObject* owner = InventoryObject()) _Weapon->Owner = Engine::Ref<Engine::SceneObject>(owner);
}

void WeaponItem::ResetWeaponOwner() {
  Engine::SceneObject* owner = InventoryObject();
  // Clears the owner only if it is still the inventory's object, so an owner set by other code
  // stays.
  if (owner != nullptr && _Weapon->Owner.Get() == owner) _Weapon->Owner = {};
}

void WeaponItem::EnableCache(bool enable) {
  if (auto* cache = gameObject().GetComponent<Managers::CacheLifeTime>()) cache->SetEnabled(enable);
}

void WeaponItem::Pickup() {
  if (_Weapon == nullptr) return;
  SetColliderEnabled(false);
  SetTriggerActive(false);
  if (Engine::SceneObject* owner = InventoryObject()) {
    for (Engine::Collider* c : owner->GetComponents<Engine::Collider>()) _Weapon->AddIgnoreCollider(c);
  }
  EnableCache(false);
  SetWeaponOwner();
}

void WeaponItem::Equip() {
  if (_Weapon == nullptr) return;
  SetColliderEnabled(false);
  SetTriggerActive(false);
  if (Engine::SceneObject* owner = InventoryObject()) _Weapon->gameObject().SetTag(owner->Tag());
  // The renderer is hidden only when a DelayRender exists to show it again; otherwise the weapon
  // would stay invisible in the hands.
  if (_DelayRender != nullptr && _Renderer != nullptr) {
    _Renderer->SetEnabled(false);
    _DelayRender->SetEnabled(true);
  }
  SetWeaponOwner();
}

void WeaponItem::Disarm() {
  if (_Weapon == nullptr) return;
  if (_Weapon->IsFiring()) _Weapon->StopFire();
  if (WeaponSoundBase* sound = _Weapon->Sound()) sound->CancelReloadSound();
}

void WeaponItem::Drop() {
  if (_Weapon == nullptr) return;
  SetColliderEnabled(true);
  SetTriggerActive(true);
  if (_Weapon->IsFiring()) _Weapon->StopFire();
  // Needs the group to be still set: without it the holder is unknown and neither the ignored
  // colliders nor the owner would be undone.
  if (Engine::SceneObject* owner = InventoryObject()) {
    for (Engine::Collider* c : owner->GetComponents<Engine::Collider>()) _Weapon->RemoveIgnoreCollider(c);
  }
  if (Engine::Rigidbody* body = gameObject().GetComponent<Engine::Rigidbody>()) body->SetVelocity({});
  EnableCache(true);
  ResetWeaponOwner();
}

void WeaponItem::AddAmmo(InventoryItem& sameItem) {
  auto* other = dynamic_cast<WeaponItem*>(&sameItem);
  // Checked before the weapons, so a wrong item type throws even when this item has no weapon.
  if (other == nullptr) throw Engine::ArgumentException("sameItem is not a WeaponItem");
  if (_Weapon == nullptr || other->_Weapon == nullptr) return;
  // Only the indices both weapons have: another model may carry more projectiles.
  const std::size_t shared = std::min(_Weapon->Projectiles.size(), other->_Weapon->Projectiles.size());
  for (std::size_t i = 0; i < shared; ++i) {
    const WeaponProjectile* p = other->_Weapon->Projectiles[i].get();
    if (p == nullptr || _Weapon->Projectiles[i] == nullptr) continue;
    // Loaded and spare rounds are added together: a projectile with 10 in the clip and 20 in
    // reserve gives 30. The other weapon's own counts are not reduced here.
    _Weapon->AddAmmo(static_cast<int>(i), p->ClipAmmo() + p->Ammo());
  }
}

}  // namespace Tarvo::Framework::Weapons

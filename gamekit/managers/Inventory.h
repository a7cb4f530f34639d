// Inventory: a character's items in numbered groups. Each group equips at most one
// item; equipped portable items hang from the group's equip slot, the others are
// hidden or hang from disarm slots; a pickup of a type already held adds its
// ammunition to the held item instead. Items react to being picked up, equipped,
// disarmed and dropped through their own virtuals and events.
//
// Ownership: the inventory owns its groups; groups and items know each other by
// weak handles: an item whose object is destroyed (even one that never woke)
// reads as gone from its group, and an inventory destroyed while holding items
// leaves them free.
// Missing items are ArgumentNullException "InventoryItem is null"; wrong groups and
// requests that cannot be carried out are logged and dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {
class Transform;
}

namespace Tarvo::Framework::Managers {

enum class InventoryItemDisarmMode { Deactive = 0, AttachToSlot = 1 };

class Inventory;
class InventoryGroup;

class InventoryItem : public StaticBehaviour {
 public:
  int GroupId = 0;
  int ItemType = 0;
  bool Portable = true;
  Engine::CollisionDetectionMode CollisionDetectionMode = Engine::CollisionDetectionMode::Continuous;
  Engine::Vector3 SlotLocalPosition;
  Engine::Vector3 SlotLocalRotation;  // Euler angles, degrees

  // Its inventory keeps the group alive for the caller's current call.
  InventoryGroup* Group() const { return _Group.lock().get(); }

  Engine::Event<InventoryItem&> Equiped;
  Engine::Event<InventoryItem&> Disarmed;
  Engine::Event<InventoryItem&> Pickedup;
  Engine::Event<InventoryItem&> Dropped;

  // Hangs from the slot at the slot pose, its body kinematic.
  virtual void AttachTo(Engine::Transform& slot);
  // Free of any parent; its body moves by physics again with CollisionDetectionMode.
  virtual void DeAttach();
  virtual void AddAmmo(InventoryItem& sameItem) = 0;
  virtual void Equip() = 0;
  virtual void Disarm() = 0;
  virtual void Pickup() = 0;
  virtual void Drop() = 0;

  void Equip_i();
  void Disarm_i();
  void Pickup_i();
  void Drop_i();

 protected:
  void OnDestroy() override;

 private:
  friend class InventoryGroup;
  friend class Inventory;
  std::weak_ptr<InventoryGroup> _Group;
};

// Groups are held by shared pointers (Inventory::Groups); an item cannot join one
// that is not.
class InventoryGroup : public std::enable_shared_from_this<InventoryGroup> {
 public:
  std::string Name;
  Engine::Ref<Engine::Transform> EquipSlot;
  std::vector<Engine::Ref<Engine::Transform>> DisarmSlots;
  InventoryItemDisarmMode DisarmMode = InventoryItemDisarmMode::Deactive;
  int GroupId = 0;
  bool DestroySameItems = true;
  bool AutoEquip = false;
  int SelectedSlot = 0;

  Managers::Inventory* Inventory() const { return _Inventory.Get(); }
  InventoryItem* EquippedItem() const { return _EquippedItem.Get(); }
  // Raises EquippedItemChanged for a new item (clearing raises nothing).
  void SetEquippedItem(InventoryItem* item);
  InventoryItem* PreviousEquippedItem() const { return _PreviousEquippedItem.Get(); }

  Engine::Event<InventoryGroup*, const Engine::EventArgs&> EquippedItemChanged;

  void Add(InventoryItem* item);
  bool Remove(InventoryItem* item);
  bool Contains(const InventoryItem* item) const { return item != nullptr && item->Group() == this; }
  // Items destroyed by other code are dropped before any of these answers.
  int Count() const {
    Prune();
    return static_cast<int>(_Items.size());
  }
  InventoryItem* operator[](int index) const {
    Prune();
    return _Items.at(static_cast<size_t>(index)).Get();
  }
  int IndexOf(const InventoryItem* item) const;
  InventoryItem* FindByItemType(int type) const;
  // Swaps the item with the one at index; an index past the list is an ArgumentOutOfRangeException.
  void SetPosition(InventoryItem* item, int index);
  // Over Engine::Ref<InventoryItem>.
  auto begin() const {
    Prune();
    return _Items.begin();
  }
  auto end() const { return _Items.end(); }

 private:
  friend class Managers::Inventory;
  friend class InventoryItem;
  void Prune() const;

  Engine::Ref<Managers::Inventory> _Inventory;
  mutable std::vector<Engine::Ref<InventoryItem>> _Items;
  Engine::Ref<InventoryItem> _EquippedItem;
  Engine::Ref<InventoryItem> _PreviousEquippedItem;
};

class Inventory : public StaticBehaviour {
 public:
  // Editor-set; empty entries are skipped.
  std::vector<std::shared_ptr<InventoryGroup>> Groups;

  InventoryGroup* FindGroup(int id) const;
  InventoryGroup* GetGroup(const InventoryItem& item) const { return FindGroup(item.GroupId); }
  bool HasItem(const InventoryItem& item) const;

  // slots nullptr: none. The first empty slot, else the selected one, else the least filled.
  virtual Engine::Transform* GetDisarmSlot(const std::vector<Engine::Ref<Engine::Transform>>* slots, int selectedSlot) const;
  virtual void Equip(InventoryItem* item);
  virtual void Disarm(InventoryItem* item);
  virtual bool Pickup(InventoryItem* item);
  virtual InventoryItem* GetExtraItemToDrop(const InventoryGroup& group) const;
  virtual void Drop(InventoryItem* item);
  void DropAll();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // False when the disarm was refused (and logged).
  bool DoDisarm(InventoryItem& item);
};

}  // namespace Tarvo::Framework::Managers

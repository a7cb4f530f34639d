/*
 * Keeps items in groups and moves them between free, carried and equipped. Inventory runs the
 * transitions: Pickup places an item and adds it to its group, Equip first disarms what the group
 * has equipped, and Drop disarms, detaches and removes. Groups hold their items by references that
 * can go dead, which Prune clears out, and an item points back to its group weakly. Item hooks and
 * events run inside these transitions, so the order of the steps decides what a listener sees.
 */
#include "gamekit/managers/Inventory.h"

#include <algorithm>
#include <string>

#include "base/helpers/Utility.h"
#include "base/managers/CacheManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tarvo::Framework::Managers {
namespace {

void RequireItem(const InventoryItem* item) {
  if (item == nullptr) throw Engine::ArgumentNullException("InventoryItem is null");
}

void WarnOtherGroup() { Engine::Log::Warning("Inventory Item belongs to another group"); }

}  // namespace

// --- InventoryItem -------------------------------------------------------------------

void InventoryItem::AttachTo(Engine::Transform& slot) {
  gameObject().SetParent(&slot.gameObject(), false);
  // The pose is written after the parent is set, because it is relative to the slot.
  transform().SetLocalPosition(SlotLocalPosition);
  transform().SetLocalRotation(Engine::Quaternion::Euler(SlotLocalRotation));
  // A kinematic body is not moved by forces, so the item stays in its slot.
  Utility::SetKinematic(Rigidbody(), true);
}

void InventoryItem::DeAttach() {
  // The world pose is kept here, so the item comes loose where it hangs, and its body is handed
  // back to physics.
  gameObject().SetParent(nullptr, true);
  if (Engine::Rigidbody* body = Rigidbody()) {
    body->SetIsKinematic(false);
    body->SetCollisionDetectionMode(CollisionDetectionMode);
  }
}

void InventoryItem::Equip_i() {
  // The item's own hook runs before the event, so listeners find its work done. The three methods
  // below keep the same order.
  Equip();
  Equiped.Raise(*this);
}

void InventoryItem::Disarm_i() {
  Disarm();
  Disarmed.Raise(*this);
}

void InventoryItem::Pickup_i() {
  Pickup();
  Pickedup.Raise(*this);
}

void InventoryItem::Drop_i() {
  Drop();
  Dropped.Raise(*this);
}

void InventoryItem::OnDestroy() {
  // Nothing destroyed stays in (or is later equipped from) a group.
  if (InventoryGroup* group = Group()) group->Remove(this);
  StaticBehaviour::OnDestroy();
}

// --- InventoryGroup ------------------------------------------------------------------

void InventoryGroup::Prune() const {
  // Removing dead entries moves later items down, so an index kept from before may name another
  // item afterwards.
  std::erase_if(_Items, [](const Engine::Ref<InventoryItem>& item) { return !item; });
}

void InventoryGroup::SetEquippedItem(InventoryItem* item) {
  if (item == EquippedItem()) return;
  _EquippedItem = item;
  // Only a new item raises the event. Disarming and removing clear the field directly and stay
  // silent.
  if (item != nullptr) EquippedItemChanged.Raise(this, Engine::EventArgs::Empty);
}

void InventoryGroup::Add(InventoryItem* item) {
  RequireItem(item);
  // An item of another group is refused with a warning, and one already in the list is ignored.
  if (item->GroupId != GroupId) {
    WarnOtherGroup();
    return;
  }
  if (Contains(item)) return;
  // weak_from_this yields an empty pointer unless a shared_ptr owns the group; the item would then
  // count as free although it is listed.
  item->_Group = weak_from_this();
  _Items.emplace_back(item);
}

bool InventoryGroup::Remove(InventoryItem* item) {
  if (!Contains(item)) return false;
  item->_Group.reset();
  Prune();
  auto it = std::find(_Items.begin(), _Items.end(), item);
  const bool removed = it != _Items.end();
  if (removed) _Items.erase(it);
  // Both references are cleared so that neither names an item outside the group. No disarm hook or
  // event runs here; Drop sees to that beforehand.
  if (_EquippedItem == item) _EquippedItem = nullptr;
  if (_PreviousEquippedItem == item) _PreviousEquippedItem = nullptr;
  return removed;
}

int InventoryGroup::IndexOf(const InventoryItem* item) const {
  // Only live items count: in a list of a dead entry, A and B, A has index 0.
  Prune();
  auto it = std::find(_Items.begin(), _Items.end(), item);
  return it == _Items.end() ? -1 : static_cast<int>(it - _Items.begin());
}

InventoryItem* InventoryGroup::FindByItemType(int type) const {
  // Needed before the search, which reads through each reference without a null check.
  Prune();
  auto it = std::find_if(_Items.begin(), _Items.end(), [&](const Engine::Ref<InventoryItem>& i) { return i->ItemType == type; });
  return it == _Items.end() ? nullptr : it->Get();
}

void InventoryGroup::SetPosition(InventoryItem* item, int index) {
  if (index < 0 || index >= Count()) {
    throw Engine::ArgumentOutOfRangeException("index " + std::to_string(index) + " is outside the group's " +
                                              std::to_string(Count()) + " items");
  }
  const int at = IndexOf(item);
  if (at < 0 || at == index) return;
  // The two items trade places and the others stay: moving A to index 2 in A, B, C gives C, B, A.
  std::swap(_Items[static_cast<size_t>(at)], _Items[static_cast<size_t>(index)]);
}

// --- Inventory -----------------------------------------------------------------------

void Inventory::Awake() {
  StaticBehaviour::Awake();
  for (const auto& group : Groups) {
    if (group) group->_Inventory = this;
  }
}

void Inventory::OnDestroy() {
  // The items outlive their groups: they are left free.
  for (const auto& group : Groups) {
    if (!group) continue;
    for (const auto& item : group->_Items) {
      if (item) item->_Group.reset();
    }
    group->_Items.clear();
    group->_EquippedItem.Reset();
    group->_PreviousEquippedItem.Reset();
    group->_Inventory.Reset();
  }
  StaticBehaviour::OnDestroy();
}

InventoryGroup* Inventory::FindGroup(int id) const {
  for (const auto& group : Groups) {
    // The first match wins, so a second group with the same id is never found here.
    if (group && group->GroupId == id) return group.get();
  }
  return nullptr;
}

bool Inventory::HasItem(const InventoryItem& item) const {
  const InventoryGroup* group = GetGroup(item);
  // The match is by type: the answer is true for an item that was never picked up if the group
  // holds another of its type.
  return group != nullptr && group->FindByItemType(item.ItemType) != nullptr;
}

Engine::Transform* Inventory::GetDisarmSlot(const std::vector<Engine::Ref<Engine::Transform>>* slots,
                                            int selectedSlot) const {
  if (slots == nullptr) return nullptr;
  // The first empty slot is preferred, then the selected one, then the one with the fewest
  // children, the earliest on a tie. With children 2, 1, 1 and a selected slot of -1 the second
  // slot is taken. Null comes back only when there is no live slot.
  for (const auto& slot : *slots) {
    if (slot && slot->childCount() == 0) return slot.Get();
  }
  if (selectedSlot >= 0 && selectedSlot < static_cast<int>(slots->size())) {
    if (Engine::Transform* chosen = (*slots)[static_cast<size_t>(selectedSlot)].Get()) return chosen;
  }
  Engine::Transform* fewest = nullptr;
  for (const auto& slot : *slots) {
    if (slot && (fewest == nullptr || slot->childCount() < fewest->childCount())) fewest = slot.Get();
  }
  return fewest;
}

bool Inventory::Pickup(InventoryItem* item) {
  RequireItem(item);
  InventoryGroup* group = GetGroup(*item);
  if (group == nullptr) return false;
  // An item already in a group is not picked up again; in its own group that is refused without a
  // warning.
  if (item->Group() != nullptr) {
    if (item->Group() != group) WarnOtherGroup();
    return false;
  }
  if (InventoryItem* same = group->FindByItemType(item->ItemType)) {
    // The ammo goes to the item already held. The new one joins no group and raises no Pickedup,
    // yet the result is true.
    same->AddAmmo(*item);
    if (group->DestroySameItems) CacheManager::DestroyCache(Engine::Ref<Engine::SceneObject>(item->gameObject()));
    return true;
  }
  if (item->Portable) {
    if (group->DisarmMode == InventoryItemDisarmMode::Deactive) {
      item->gameObject().SetActive(false);
    } else {
      item->gameObject().SetActive(true);
      if (Engine::Transform* slot = GetDisarmSlot(&group->DisarmSlots, group->SelectedSlot)) item->AttachTo(*slot);
    }
  }
  // The item joins before its pickup hook and event, so listeners can already find it in the
  // group. Equipping comes last, after Pickedup.
  group->Add(item);
  item->Pickup_i();
  // An item that is not portable is equipped at once, even when the group has another one
  // equipped.
  if ((group->AutoEquip && group->EquippedItem() == nullptr) || !item->Portable) Equip(item);
  return true;
}

void Inventory::Equip(InventoryItem* item) {
  RequireItem(item);
  InventoryGroup* group = GetGroup(*item);
  if (group == nullptr) {
    Engine::Log::Error("Invalid Inventory Group Id");
    return;
  }
  if (item->Group() == nullptr) {
    Pickup(item);
    // Pickup can succeed without adding the item, when its type is already held, so its group is
    // checked again.
    if (item->Group() != group) {
      WarnOtherGroup();
      return;
    }
  } else if (item->Group() != group) {
    WarnOtherGroup();
    return;
  }
  // With AutoEquip on, the pickup above may already have equipped the item.
  if (group->EquippedItem() == item) return;
  if (InventoryItem* current = group->EquippedItem()) {
    const bool autoEquip = group->AutoEquip;
    group->AutoEquip = false;  // the disarm must not equip a replacement
    const bool disarmed = DoDisarm(*current);
    // Restored before the result is looked at, so a refused disarm does not leave AutoEquip off.
    group->AutoEquip = autoEquip;
    if (!disarmed) return;
  }
  // EquippedItemChanged is raised here, before the item is switched on, moved to the slot or told
  // through Equip_i.
  group->SetEquippedItem(item);
  if (item->Portable) {
    item->gameObject().SetActive(true);
    if (Engine::Transform* slot = group->EquipSlot.Get()) item->AttachTo(*slot);
  }
  item->Equip_i();
}

void Inventory::Disarm(InventoryItem* item) {
  if (item == nullptr) {
    Engine::Log::Warning("Invalid item to Disarm");
    return;
  }
  DoDisarm(*item);
}

bool Inventory::DoDisarm(InventoryItem& item) {
  InventoryGroup* group = item.Group();
  if (group == nullptr || group->EquippedItem() != &item) {
    Engine::Log::Warning("Invalid item to Disarm");
    return false;
  }
  if (item.Portable) {
    if (group->DisarmMode == InventoryItemDisarmMode::AttachToSlot) {
      // Refused before anything moves: the item stays equipped where it hangs.
      Engine::Transform* slot = GetDisarmSlot(&group->DisarmSlots, group->SelectedSlot);
      if (slot == nullptr) {
        Engine::Log::Warning("Invalid DisarmSlots of InventoryGroup id : " + std::to_string(group->GroupId) + " ");
        return false;
      }
      item.DeAttach();
      item.AttachTo(*slot);
    } else {
      item.DeAttach();
      item.gameObject().SetActive(false);
    }
  }
  // The group's state changes before the hook and event, so a Disarmed listener finds nothing
  // equipped.
  group->_PreviousEquippedItem = &item;
  group->_EquippedItem.Reset();
  item.Disarm_i();
  if (group->AutoEquip) {
    // A dead entry would reach Equip as null and throw.
    group->Prune();
    for (const auto& other : group->_Items) {
      if (other.Get() != &item) {
        Equip(other.Get());
        // The walk ends right after Equip, whose listeners may change the list. Disarming B in A,
        // B, C equips A; a group with one item equips nothing.
        break;
      }
    }
  }
  return true;
}

InventoryItem* Inventory::GetExtraItemToDrop(const InventoryGroup& group) const {
  // The slot number serves as an index into the items; one out of range falls back to the first
  // item.
  if (group.SelectedSlot >= 0 && group.SelectedSlot < group.Count()) return group[group.SelectedSlot];
  return group.Count() > 0 ? group[0] : nullptr;
}

void Inventory::Drop(InventoryItem* item) {
  if (item == nullptr || item->Group() == nullptr) return;
  InventoryGroup* group = item->Group();
  // Disarming may move the item to a disarm slot, so its pose is taken first and put back at the
  // end.
  const Engine::Vector3 position = item->transform().position();
  const Engine::Quaternion rotation = item->transform().rotation();
  // With AutoEquip on this also equips another item. A refused disarm does not stop the drop, and
  // Remove then clears the equipped reference.
  if (group->EquippedItem() == item) DoDisarm(*item);
  if (group->DisarmMode == InventoryItemDisarmMode::AttachToSlot) item->DeAttach();
  item->Drop_i();
  // Removed only after Drop_i, so a Dropped listener can still ask the item for its group.
  group->Remove(item);
  item->transform().SetPositionAndRotation(position, rotation);
  // Items hidden by the Deactive mode become visible again.
  item->gameObject().SetActive(true);
}

void Inventory::DropAll() {
  // Drop takes items out of the lists walked here, so they are gathered first. The references are
  // read again below because a drop's listeners may destroy a later item.
  std::vector<Engine::Ref<InventoryItem>> all;
  for (const auto& group : Groups) {
    if (!group) continue;
    for (const auto& item : group->_Items) {
      if (!item) continue;
      // An item reached twice, for instance through a group listed twice, is gathered once.
      const bool seen = std::any_of(all.begin(), all.end(), [&](const auto& r) { return r == item; });
      if (!seen) all.push_back(item);
    }
  }
  for (const auto& item : all) {
    if (InventoryItem* live = item.Get()) Drop(live);
  }
}

}  // namespace Tarvo::Framework::Managers

/*
 * Drives an Inventory attached to a scene object and checks its effects mostly through one journal
 * of strings. The overrides of RecordingItem write "name:Operation", the item events write
 * "name!Event" and the groups write "name changed", so a single vector comparison checks both what
 * ran and in which order. Tests clear the journal after their setup steps, so that a comparison
 * holds just the call under test. Destruction takes effect in a clock step, so tests that destroy
 * something call Step(0.0) before they look at the result.
 */
#include "gamekit/managers/Inventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tarvo::Framework::Managers {
namespace {

using Engine::Vector3;

// Points at the running fixture's journal, because items have no link to the fixture. It is null
// outside SetUp to TearDown, and Note then writes nothing.
std::vector<std::string>* gJournal = nullptr;

// Notes its operations and, through the events, what the inventory raised.
class RecordingItem : public InventoryItem {
 public:
  std::string name;
  int ammo = 10;
  // Adds the other item's ammunition without reducing it there: 10 and 10 leave 20 here and 10 in
  // the absorbed item. The cast is unchecked, so the items mixed in these tests must be
  // RecordingItems.
  void AddAmmo(InventoryItem& same) override {
    ammo += static_cast<RecordingItem&>(same).ammo;
    Note("AddAmmo(" + static_cast<RecordingItem&>(same).name + ")");
  }
  void Equip() override { Note("Equip"); }
  void Disarm() override { Note("Disarm"); }
  void Pickup() override { Note("Pickup"); }
  void Drop() override { Note("Drop"); }

 private:
  void Note(const std::string& what) const {
    if (gJournal != nullptr) gJournal->push_back(name + ":" + what);
  }
};

class InventoryTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    gJournal = &journal;
    character = Engine::SceneObject::Create("character").Get();
    // Kept inactive until Groups is filled, so that the inventory finds its groups when it wakes.
    character->SetActive(false);
    inventory = &character->AddComponent<Inventory>();
    rifles = Group(1, "rifles");
    pistols = Group(2, "pistols");
    inventory->Groups = {rifles, nullptr, pistols};  // an empty entry is skipped
    character->SetActive(true);
  }
  void TearDown() override {
    // Cleared before the base teardown, so an item operation that runs during it leaves no entry.
    gJournal = nullptr;
    ClockTest::TearDown();
  }
  std::shared_ptr<InventoryGroup> Group(int id, const std::string& name) {
    auto g = std::make_shared<InventoryGroup>();
    g->GroupId = id;
    g->Name = name;
    g->EquipSlot = Slot(name + " hand");
    // The name is captured by value because the handler outlives this call. Clearing the equipped
    // item raises nothing, so a disarm without a following equip adds no "changed" entry.
    g->EquippedItemChanged.Add([this, name](InventoryGroup*, const Engine::EventArgs&) { journal.push_back(name + " changed"); });
    return g;
  }
  // Slots are children of the character, so whatever hangs from one moves when the character
  // moves.
  Engine::Transform& Slot(const std::string& name) {
    Engine::SceneObject& s = *Engine::SceneObject::Create(name);
    s.SetParent(character);
    return s.transform();
  }
  RecordingItem& Item(const std::string& name, int group, int type, bool portable = true, bool withBody = false) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    if (withBody) o.AddComponent<Engine::Rigidbody>();
    auto& item = o.AddComponent<RecordingItem>();
    item.name = name;
    item.GroupId = group;
    item.ItemType = type;
    item.Portable = portable;
    // One loop can serve the four events because they share a type; the label is found by
    // comparing addresses. The labels are string literals, so the captured pointer stays valid for
    // as long as the handler does.
    for (auto* e : {&item.Equiped, &item.Disarmed, &item.Pickedup, &item.Dropped}) {
      const char* label = e == &item.Equiped ? "Equiped" : e == &item.Disarmed ? "Disarmed" : e == &item.Pickedup ? "Pickedup" : "Dropped";
      e->Add([this, name, label](InventoryItem&) { journal.push_back(name + "!" + label); });
    }
    return item;
  }

  Engine::SceneObject* character = nullptr;
  Inventory* inventory = nullptr;
  std::shared_ptr<InventoryGroup> rifles, pistols;
  std::vector<std::string> journal;
};

// The first rifle is equipped because the group had nothing equipped; the sniper joins while the
// rifle is in hand and stays put away. The second rifle has the held type 7, so it only hands over
// its ammunition, and neither its Pickup nor its Pickedup appears.
TEST_F(InventoryTest, PickupsStackEquipAndAutoEquipOnlyTheFirst) {
  rifles->AutoEquip = true;
  RecordingItem& ak = Item("ak", 1, 7);
  RecordingItem& ak2 = Item("ak2", 1, 7);
  RecordingItem& sniper = Item("sniper", 1, 8);
  // A weak handle, since the plain reference to ak2 must not be used once the object is destroyed.
  Engine::Ref<RecordingItem> second(ak2);
  EXPECT_TRUE(inventory->Pickup(&ak));
  EXPECT_TRUE(inventory->Pickup(&ak2));
  EXPECT_TRUE(inventory->Pickup(&sniper));
  EXPECT_EQ(journal, (std::vector<std::string>{"ak:Pickup", "ak!Pickedup", "rifles changed", "ak:Equip", "ak!Equiped",
                                               "ak:AddAmmo(ak2)", "sniper:Pickup", "sniper!Pickedup"}));
  EXPECT_EQ(ak.ammo, 20);
  EXPECT_EQ(rifles->Count(), 2) << "the second rifle did not join";
  Step(0.0);
  EXPECT_FALSE(second) << "back to the pool (destroyed: it has none)";
  EXPECT_EQ(ak.transform().parent(), &rifles->EquipSlot->transform());
  EXPECT_FALSE(sniper.gameObject().ActiveSelf()) << "held, deactivated";
  EXPECT_TRUE(inventory->HasItem(sniper));
  EXPECT_FALSE(inventory->Pickup(&sniper)) << "already held";
}

TEST_F(InventoryTest, EquipDisarmAndTheirAutoEquip) {
  RecordingItem& a = Item("a", 1, 1);
  RecordingItem& b = Item("b", 1, 2);
  inventory->Pickup(&a);
  inventory->Pickup(&b);
  inventory->Equip(&a);
  journal.clear();
  // Switched on only now, so the swap below shows that the disarm inside an Equip does not trigger
  // auto-equip: just one "rifles changed" appears, for b.
  rifles->AutoEquip = true;
  inventory->Equip(&b);  // disarms a, equips nothing else
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Disarm", "a!Disarmed", "rifles changed", "b:Equip", "b!Equiped"}));
  EXPECT_EQ(rifles->PreviousEquippedItem(), &a);
  journal.clear();
  inventory->Disarm(&b);  // auto-equips the first other item
  EXPECT_EQ(journal, (std::vector<std::string>{"b:Disarm", "b!Disarmed", "rifles changed", "a:Equip", "a!Equiped"}));
  journal.clear();
  inventory->Equip(&a);
  EXPECT_TRUE(journal.empty()) << "already equipped: no event";

  // A non-portable item is equipped on pickup, disarming the current one.
  RecordingItem& turret = Item("turret", 1, 3, false);
  journal.clear();
  // With auto-equip off, only the item being non-portable can explain why it is equipped. Its own
  // Pickup and Pickedup take entries 0 and 1, which puts the disarm of a at index 2.
  rifles->AutoEquip = false;
  inventory->Pickup(&turret);
  EXPECT_EQ(rifles->EquippedItem(), &turret);
  EXPECT_EQ(journal[2], "a:Disarm");
}

TEST_F(InventoryTest, DisarmSlots) {
  // Each number is the child count of one slot, the measure of how full it is.
  auto slots = [&](std::vector<int> children) {
    auto list = std::make_shared<std::vector<Engine::Ref<Engine::Transform>>>();
    for (size_t i = 0; i < children.size(); ++i) {
      Engine::Transform& s = Slot("slot" + std::to_string(i));
      for (int c = 0; c < children[i]; ++c) Engine::SceneObject::Create("x")->SetParent(&s.gameObject());
      list->emplace_back(s);
    }
    return list;
  };
  EXPECT_EQ(inventory->GetDisarmSlot(nullptr, 0), nullptr);
  auto empty = slots({});
  EXPECT_EQ(inventory->GetDisarmSlot(empty.get(), 0), nullptr);
  // In turn: empty slot 1 beats the selected slot 0; selection 5 is out of range, so the least
  // filled wins and the tie of slots 0 and 2 goes to the first; a valid selection wins even though
  // it is the fullest; selection -1 is ignored, and slot 1 wins its tie with slot 2.
  struct Case {
    std::vector<int> children;
    int selected;
    int expected;
  } cases[] = {{{1, 0, 2}, 0, 1}, {{1, 2, 1}, 5, 0}, {{1, 2, 1}, 1, 1}, {{3, 2, 2}, -1, 1}};
  for (const Case& c : cases) {
    auto list = slots(c.children);
    EXPECT_EQ(inventory->GetDisarmSlot(list.get(), c.selected), (*list)[static_cast<size_t>(c.expected)].Get())
        << "selected " << c.selected;
  }
}

TEST_F(InventoryTest, AttachedItemsAreKinematicUntilReleased) {
  rifles->DisarmMode = InventoryItemDisarmMode::AttachToSlot;
  rifles->DisarmSlots = {Slot("back")};
  RecordingItem& gun = Item("gun", 1, 1, true, true);
  gun.SlotLocalPosition = Vector3(0, 0.5f, 0);
  gun.SlotLocalRotation = Vector3(0, 90, 0);
  auto* body = gun.gameObject().GetComponent<Engine::Rigidbody>();
  body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
  inventory->Pickup(&gun);
  EXPECT_EQ(gun.transform().parent(), &rifles->DisarmSlots[0]->transform());
  EXPECT_EQ(gun.transform().localPosition(), Vector3(0, 0.5f, 0));
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->collisionDetectionMode(), Engine::CollisionDetectionMode::ContinuousSpeculative);
  // Differs from both the body's first mode and its mode while held, so the check after the drop
  // proves that the item's field is applied, not an earlier mode restored.
  gun.CollisionDetectionMode = Engine::CollisionDetectionMode::Discrete;
  character->transform().SetPosition(Vector3(3, 0, 0));
  const Vector3 held = gun.transform().position();
  inventory->Drop(&gun);
  EXPECT_EQ(gun.Group(), nullptr);
  EXPECT_EQ(gun.transform().parent(), nullptr);
  EXPECT_EQ(gun.transform().position(), held) << "lies where it was held";
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(body->collisionDetectionMode(), Engine::CollisionDetectionMode::Discrete);
}

TEST_F(InventoryTest, DroppingEquippedItemsAndDropAll) {
  RecordingItem& a = Item("a", 1, 1);
  RecordingItem& b = Item("b", 1, 2);
  RecordingItem& p = Item("p", 2, 1);
  for (auto* i : {&a, &b, &p}) inventory->Pickup(i);
  inventory->Equip(&a);
  // Moved while a hangs from it, so the drop position checked below can only come from the slot.
  rifles->EquipSlot->SetPosition(Vector3(1, 2, 3));
  journal.clear();
  inventory->Drop(&a);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Disarm", "a!Disarmed", "a:Drop", "a!Dropped"}));
  EXPECT_TRUE(a.gameObject().ActiveSelf());
  EXPECT_EQ(a.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(rifles->EquippedItem(), nullptr);
  EXPECT_EQ(rifles->PreviousEquippedItem(), nullptr) << "it left the group";
  journal.clear();
  // Neither b nor p is equipped, so no Disarm entries appear; the order follows the groups, rifles
  // before pistols.
  inventory->DropAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"b:Drop", "b!Dropped", "p:Drop", "p!Dropped"}));
  EXPECT_EQ(inventory->GetExtraItemToDrop(*rifles), nullptr);
}

TEST_F(InventoryTest, MisuseIsReportedAndNothingChanges) {
  EXPECT_THROW(inventory->Pickup(nullptr), Engine::ArgumentNullException);
  EXPECT_THROW(inventory->Equip(nullptr), Engine::ArgumentNullException);
  EXPECT_THROW(rifles->Add(nullptr), Engine::ArgumentNullException);
  RecordingItem& stray = Item("stray", 9, 1);
  EXPECT_FALSE(inventory->Pickup(&stray)) << "no such group";
  inventory->Equip(&stray);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Invalid Inventory Group Id"));
  RecordingItem& pistol = Item("pistol", 2, 1);
  // The pistol's GroupId is 2 and this group's is 1, so it is refused and stays unheld, which
  // makes the Disarm below invalid too.
  rifles->Add(&pistol);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Inventory Item belongs to another group"));
  inventory->Disarm(&pistol);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Invalid item to Disarm"));
  RecordingItem& a = Item("a", 1, 1);
  RecordingItem& b = Item("b", 1, 2);
  inventory->Pickup(&a);
  inventory->Pickup(&b);
  // With two items the valid indices are 0 and 1. The failed call must leave b at 1, before the
  // valid one swaps it with a.
  EXPECT_THROW(rifles->SetPosition(&b, 2), Engine::ArgumentOutOfRangeException);
  EXPECT_EQ(rifles->IndexOf(&b), 1);
  rifles->SetPosition(&b, 0);
  EXPECT_EQ(rifles->IndexOf(&b), 0);
}

TEST_F(InventoryTest, AttachToSlotDisarmWithoutSlotsIsRefusedBeforeAnythingMoves) {
  rifles->DisarmMode = InventoryItemDisarmMode::AttachToSlot;  // and no disarm slots
  RecordingItem& a = Item("a", 1, 1);
  RecordingItem& b = Item("b", 1, 2);
  inventory->Pickup(&a);
  inventory->Pickup(&b);
  inventory->Equip(&a);
  journal.clear();
  // Equipping b first has to disarm a, which has no slot to go to. The refusal must come before
  // any virtual, event or reparenting, hence the empty journal.
  inventory->Equip(&b);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Invalid DisarmSlots of InventoryGroup id : 1 "));
  EXPECT_EQ(rifles->EquippedItem(), &a) << "the equip stopped with the disarm";
  EXPECT_EQ(a.transform().parent(), &rifles->EquipSlot->transform()) << "still hanging from the hand";
  EXPECT_TRUE(journal.empty());
}

TEST_F(InventoryTest, DestroyedItemsLeaveTheirGroupAndADestroyedInventoryFreesItsItems) {
  rifles->AutoEquip = true;
  RecordingItem& a = Item("a", 1, 1);
  RecordingItem& b = Item("b", 1, 2);
  inventory->Pickup(&a);
  inventory->Pickup(&b);
  Engine::Destroy(b.gameObject());
  Step(0.0);
  EXPECT_EQ(rifles->Count(), 1);
  // Auto-equip would now look for another item, but the only other one, b, is gone.
  inventory->Disarm(&a);
  EXPECT_EQ(rifles->EquippedItem(), nullptr) << "nothing destroyed is equipped";

  RecordingItem& p = Item("p", 2, 1);
  inventory->Pickup(&p);
  // The fixture still shares ownership of both groups, so they outlive the inventory. A null
  // Group() below therefore means the items were released, not that their weak handles expired.
  Engine::Destroy(*inventory);
  Step(0.0);
  EXPECT_EQ(a.Group(), nullptr);
  EXPECT_EQ(p.Group(), nullptr);
}

}  // namespace
}  // namespace Tarvo::Framework::Managers

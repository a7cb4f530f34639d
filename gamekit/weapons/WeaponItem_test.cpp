/*
 * Takes a weapon item through pickup, equip, drop, ammunition merge and disarm, and checks the
 * state of the components around it after each step. The fixture supplies a character whose
 * inventory has one group, and Rifle builds complete items whose GroupId matches that group. Most
 * operations go through the inventory, so the tests also cover its calls into the item; merging
 * and disarming are called on the item directly.
 */
#include "gamekit/weapons/WeaponItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/managers/CacheLifeTime.h"
#include "base/testing/TestClock.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "gamekit/weapons/Weapon.h"
#include "input/modules/ActivationModules.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Engine::Vector3;

// An inventory item that is not a WeaponItem, with empty operations; it exists only to be refused
// by AddAmmo.
class OtherItem : public Managers::InventoryItem {
 public:
  void AddAmmo(InventoryItem&) override {}
  void Equip() override {}
  void Disarm() override {}
  void Pickup() override {}
  void Drop() override {}
};

// The character carries a single collider, which makes the expected list of ignored colliders
// exact. It is inactive while its inventory is given its group and becomes active afterwards.
class WeaponItemTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    character = Engine::SceneObject::Create("soldier").Get();
    character->SetTag("Player");
    character->SetActive(false);
    bodyCollider = &character->AddComponent<Engine::CapsuleCollider>();
    inventory = &character->AddComponent<Managers::Inventory>();
    auto group = std::make_shared<Managers::InventoryGroup>();
    group->GroupId = 1;
    inventory->Groups = {group};
    character->SetActive(true);
  }
  // A rifle on the ground with `projectiles` projectiles of 10 + 20 rounds each.
  WeaponItem& Rifle(int projectiles) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("rifle");
    o.SetTag("Untagged");
    o.SetActive(false);
    o.AddComponent<Engine::BoxCollider>();
    o.AddComponent<Engine::Rigidbody>();
    o.AddComponent<Engine::MeshRenderer>();
    // Starts disabled, so that finding it enabled later proves that Equip switched it on.
    o.AddComponent<Modules::DelayRender>().SetEnabled(false);
    o.AddComponent<Managers::CacheLifeTime>();
    auto& w = o.AddComponent<Weapon>();
    for (int i = 0; i < projectiles; ++i) {
      auto p = std::make_shared<WeaponProjectile>();
      p->SetClipAmmo(10);
      p->SetAmmo(20);
      w.Projectiles.push_back(p);
    }
    auto& item = o.AddComponent<WeaponItem>();
    // The same id as the group made in SetUp; the pickup relies on this match to place the item.
    item.GroupId = 1;
    item.ItemType = 7;
    item.Trigger = Engine::SceneObject::Create("pickup trigger", &o);
    o.SetActive(true);
    return item;
  }
  Engine::SceneObject* character = nullptr;
  Engine::Collider* bodyCollider = nullptr;
  Managers::Inventory* inventory = nullptr;
};

TEST_F(WeaponItemTest, ThePickupCycleSwitchesColliderTriggerOwnerAndPoolLife) {
  WeaponItem& item = Rifle(1);
  Weapon& gun = *item.Weapon();
  Engine::SceneObject& o = item.gameObject();
  ASSERT_TRUE(inventory->Pickup(&item));
  EXPECT_FALSE(o.GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_FALSE(item.Trigger->ActiveSelf());
  ASSERT_TRUE(gun.IgnoreColliders().has_value());
  // Exactly the character's capsule: the rifle's own box collider must not be in the list.
  EXPECT_EQ(*gun.IgnoreColliders(), (std::vector<Engine::Collider*>{bodyCollider}));
  EXPECT_FALSE(o.GetComponent<Managers::CacheLifeTime>()->enabled()) << "no pool expiry in the hands";
  EXPECT_EQ(gun.Owner.Get(), character);

  inventory->Equip(&item);
  // The rifle was created as "Untagged", so this tag can only have come from the character.
  EXPECT_EQ(o.Tag(), "Player");
  EXPECT_FALSE(o.GetComponent<Engine::MeshRenderer>()->enabled()) << "shown by the delayed render";
  EXPECT_TRUE(o.GetComponent<Modules::DelayRender>()->enabled());

  // Gives the body a speed that the drop has to remove; a body already at rest would prove
  // nothing.
  o.GetComponent<Engine::Rigidbody>()->SetVelocity({0, 5, 0});
  inventory->Drop(&item);
  EXPECT_TRUE(o.GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_TRUE(item.Trigger->ActiveSelf());
  // The list still exists after the drop, but the character's collider has been taken out again.
  EXPECT_TRUE(gun.IgnoreColliders()->empty());
  EXPECT_EQ(o.GetComponent<Engine::Rigidbody>()->velocity(), Vector3());
  EXPECT_TRUE(o.GetComponent<Managers::CacheLifeTime>()->enabled());
  EXPECT_EQ(gun.Owner.Get(), nullptr);
}

TEST_F(WeaponItemTest, ASecondWeaponOfTheKindGivesItsRoundsForTheProjectilesBothHave) {
  WeaponItem& first = Rifle(2);
  ASSERT_TRUE(inventory->Pickup(&first));
  WeaponItem& second = Rifle(3);  // a third projectile the first does not have
  first.AddAmmo(second);
  const Weapon& gun = *first.Weapon();
  // 10 + 20 rounds of its own and 10 + 20 from the second rifle make 60. The second rifle's index
  // 2 has no counterpart and is passed over.
  EXPECT_EQ(gun.Projectiles[0]->TotalAmmo(), 60);
  EXPECT_EQ(gun.Projectiles[1]->TotalAmmo(), 60);

  auto stranger = Engine::SceneObject::Create("stranger");
  EXPECT_THROW(first.AddAmmo(stranger->AddComponent<OtherItem>()), Engine::ArgumentException);
}

TEST_F(WeaponItemTest, DisarmingStopsTheFire) {
  WeaponItem& item = Rifle(1);
  ASSERT_TRUE(inventory->Pickup(&item));
  inventory->Equip(&item);
  Step(0.02);
  item.Weapon()->StartFire();
  // Guards the test itself: without fire to stop, the last check would pass for nothing.
  ASSERT_TRUE(item.Weapon()->IsFiring());
  item.Disarm();
  EXPECT_FALSE(item.Weapon()->IsFiring());
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

/*
 * Runs a flame weapon against real colliders in stepped time and checks when its damage trigger is
 * on and whom it hurts. The fixture builds the thrower with one flame projectile, and each hit
 * reported through HitRecorder becomes a line of text in hits. The tests then start the fire, step
 * the clock and read either the trigger's fields or those lines.
 */
#include "gamekit/weapons/WeaponDamageTrigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/components/EventManager.h"
#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gamekit/testing/GamekitTestSupport.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Engine::Vector3;
using Testing::HitRecorder;

class FlameTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Time::SetFixedDeltaTime(0.02f);
    HitRecorder::onHit = [this](const Engine::SceneObject& target, const HitEventArgs& e) {
      // A line holds the name, whole damage and time in hundredths of a second, such as "victim 30
      // at 52".
      hits.push_back(target.Name() + " " + std::to_string(static_cast<int>(e.Damage())) + " at " +
                     std::to_string(static_cast<int>(Engine::Time::time() * 100)));
    };
    // A flame thrower at the origin: its trigger a box reaching 4 ahead.
    Engine::SceneObject& o = *Engine::SceneObject::Create("thrower");
    o.SetTag("Player");
    // Kept inactive until Projectiles is filled, because a weapon created without projectiles
    // stays idle.
    o.SetActive(false);
    gun = &o.AddComponent<Weapon>();
    Engine::SceneObject& flame = *Engine::SceneObject::Create("flame", &o);
    // Centred at 2 with a length of 4, the box covers z from 0 to 4.
    flame.transform().SetLocalPosition({0, 0, 2});
    flame.AddComponent<Engine::BoxCollider>().SetSize({2, 2, 4});
    flame.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    flame.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    trigger = &flame.AddComponent<WeaponDamageTrigger>();
    trigger->Tags = {};
    trigger->Unlimite = true;
    auto p = std::make_shared<WeaponProjectile>();
    p->Type = ProjectileType::Flame;
    p->InstantHitDamage = 30;
    p->FireInterval = 0.5f;
    p->LayerMask = 1;
    p->SpawnPoint = Engine::Ref<Engine::Transform>(o.transform());
    p->FlameTrigger = Engine::Ref<WeaponDamageTrigger>(*trigger);
    p->SetClipAmmo(100);
    gun->Projectiles = {p};
    o.SetActive(true);
    // One step lets the weapon start, which switches the trigger off before a test looks at it.
    Step(0.02);
  }
  void TearDown() override {
    // The callback is static and captures this fixture, so it must not outlive it.
    HitRecorder::onHit = nullptr;
    ClockTest::TearDown();
  }
  Engine::SceneObject& Victim() {
    Engine::SceneObject& v = *Engine::SceneObject::Create("victim");
    // The box spans z 2.5 to 3.5, wholly inside the flame's reach.
    v.transform().SetPosition({0, 0, 3});
    v.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    v.AddComponent<EventManager>();
    v.AddComponent<HitRecorder>();
    return v;
  }
  Engine::Ref<Weapon> gun;
  Engine::Ref<WeaponDamageTrigger> trigger;
  std::vector<std::string> hits;
};

TEST_F(FlameTest, TheWeaponSetsTheTriggerUpOnlyWhileItBurns) {
  EXPECT_FALSE(trigger->enabled()) << "off from the weapon's start";
  gun->StartFire();
  EXPECT_TRUE(trigger->enabled());
  EXPECT_EQ(trigger->Damage, 30);
  EXPECT_EQ(trigger->Interval, 0.5f);
  EXPECT_EQ(trigger->Mask, 1);
  // The flame object was created without this tag; it comes from the thrower.
  EXPECT_EQ(trigger->gameObject().Tag(), "Player");
  EXPECT_EQ(trigger->SpawnPoint.Get(), &gun->transform());
  gun->StopFire();
  EXPECT_FALSE(trigger->enabled());
}

TEST_F(FlameTest, AWallBetweenMuzzleAndVictimBlocksTheFlameUntilItGoes) {
  Engine::SceneObject& wall = *Engine::SceneObject::Create("wall");
  // The wall fills z 0.9 to 1.1, between the muzzle at 0 and the victim's near face at 2.5.
  wall.transform().SetPosition({0, 0, 1});
  wall.AddComponent<Engine::BoxCollider>().SetSize({4, 4, 0.2f});
  Victim();
  gun->StartFire();
  // These 0.2 s are shorter than the 0.5 s interval, so the blocked victim is still waiting when
  // the wall goes.
  for (int i = 0; i < 10; ++i) Step(0.02);
  EXPECT_TRUE(hits.empty()) << "the wall is in the way";
  Engine::Destroy(wall);
  // Another 0.6 s outlasts the rest of that wait.
  for (int i = 0; i < 30; ++i) Step(0.02);
  ASSERT_FALSE(hits.empty()) << "tried again after the interval";
  EXPECT_EQ(hits.front().rfind("victim 30", 0), 0u) << hits.front();
}

TEST_F(FlameTest, WithoutAWallTheVictimBurnsEachInterval) {
  Victim();
  gun->StartFire();
  // The next burn would fall at 1.5 s, well past the end, so small timing shifts do not change the
  // count.
  for (int i = 0; i < 60; ++i) Step(0.02);
  EXPECT_EQ(hits.size(), 3u) << "at 0, 0.5 and 1 s of 1.2 s";
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

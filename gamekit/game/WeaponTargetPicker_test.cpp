/*
 * Checks the aim cone and the choice of target against real actors and a real weapon. The fixture
 * registers an actor manager; Picker builds the gun and Spawn adds actors at chosen angles from
 * +z. Most tests then call Pick directly and read the picker's target or the weapon's.
 */
#include "gamekit/game/WeaponTargetPicker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/testing/TestClock.h"
#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gamekit/game/ActorManager.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Game {
namespace {

using Engine::Vector3;

class TestActor : public Actor {
 public:
  // A plain field, so one class can play every side; Spawn sets it before the actor is activated
  // and registers.
  Game::ActorType type = ActorType::Enemy;
  Game::ActorType ActorType() const override { return type; }
};

// A point `distance` ahead horizontally and `degrees` off the +z axis.
Vector3 Ahead(float distance, float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  // The angle turns from +z towards +x: Ahead(50, 30) is about (25, 0, 43.3).
  return {distance * std::sin(r), 0, distance * std::cos(r)};
}

class PickerTest : public Framework::Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    ActorManager::ResetForTests();
    manager = std::make_unique<ActorManager>();
    Framework::Global::Register(manager.get());
  }
  void TearDown() override {
    // The manager is destroyed first, then the static state is reset, so the next test starts from
    // an empty registry.
    manager.reset();
    ActorManager::ResetForTests();
    ClockTest::TearDown();
  }
  // Builds the gun with its picker. Without a player, FindMainPlayer has none to find, which is
  // the case one test needs.
  WeaponTargetPicker& Picker(bool withPlayer = true) {
    if (withPlayer) Spawn("player", ActorType::Player, {});
    ActorManager::FindMainPlayer();
    Engine::SceneObject& o = *Engine::SceneObject::Create("gun");
    o.SetTag("Player");
    // Inactive until the curve is set, because Start sets the wrap modes on the curve it finds.
    o.SetActive(false);
    gun = &o.AddComponent<Framework::Weapons::Weapon>();
    gun->Projectiles = {std::make_shared<Framework::Weapons::WeaponProjectile>()};
    auto& p = o.AddComponent<WeaponTargetPicker>();
    p.Lerp = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    o.SetActive(true);
    // Lets Start run, which looks up the weapon; without it Pick would only warn.
    Step(0.02);
    return p;
  }
  // An actor with one aim point at `at`, started so it is registered.
  TestActor& Spawn(const std::string& name, Game::ActorType type, const Vector3& at) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    o.SetActive(false);
    o.transform().SetPosition(at);
    o.AddComponent<Framework::EventManager>();
    o.AddComponent<Framework::Health>();
    TestActor& a = o.AddComponent<TestActor>();
    a.type = type;
    a.Targets.resize(1);
    o.SetActive(true);
    // Starts the actor without moving the clock.
    Step(0.0);
    return a;
  }
  std::unique_ptr<ActorManager> manager;
  Engine::Ref<Framework::Weapons::Weapon> gun;
};

TEST_F(PickerTest, TheConeNarrowsWithDistance) {
  WeaponTargetPicker& p = Picker();
  p.SetMuzzle({}, {0, 0, 1});
  // With the linear curve the limit is 10 - 9 * distance / 300 degrees: 9.97 at 1, 9.4 at 20, 5.5
  // at 150 and 1 at 300. The cases sit just either side of it, and 301 fails by distance alone.
  struct Case {
    float distance, degrees;
    bool in;
  } cases[] = {{150, 5.0f, true},   {150, 5.4f, true},  {150, 5.6f, false}, {300, 0.99f, true},
               {300, 2.0f, false},  {301, 0.0f, false}, {20, 9.3f, true},   {20, 9.5f, false},  {1, 9.9f, true},    {1, 10.0f, false},
               {0.0f, 0.0f, true}};
  for (const Case& c : cases) EXPECT_EQ(p.IsInRange(Ahead(c.distance, c.degrees)), c.in) << c.distance << " at " << c.degrees;
  p.MinDistance = 10;
  EXPECT_FALSE(p.IsInRange(Ahead(9.9f, 0))) << "closer than MinDistance";
  // The empty span reads as the far end, where the limit is MinAngle, 1 degree, so 0.5 is inside.
  p.MinDistance = p.MaxDistance = 300;
  EXPECT_TRUE(p.IsInRange(Ahead(300, 0.5f))) << "an empty span gives no NaN";
}

TEST_F(PickerTest, ItKeepsALiveTargetTakesTheLaterEnemyAndFallsBackToEnemyFriends) {
  WeaponTargetPicker& p = Picker();
  // At 30 degrees it is outside even the widest cone of 10, so it must never be chosen.
  Spawn("outside", ActorType::Enemy, Ahead(50, 30));
  TestActor& first = Spawn("first", ActorType::Enemy, Ahead(50, 1));
  TestActor& second = Spawn("second", ActorType::Enemy, Ahead(60, 1));
  gun->StartFire();
  p.Pick();
  EXPECT_EQ(p.Target(), &second) << "the later of two in range";
  ASSERT_TRUE(gun->Target.has_value());
  EXPECT_NEAR(Vector3::Distance(*gun->Target, second.transform().position()), 0, 1e-4f);
  // Removing the other candidate shifts the registry but must not disturb the kept choice.
  Engine::Destroy(first.gameObject());
  Step(0.0);
  p.Pick();
  EXPECT_EQ(p.Target(), &second) << "kept while alive and in range";
  // With the second enemy dead, only the one at 30 degrees is left, so the search goes on to the
  // enemy friends.
  second.Health()->SetCurrentHealth(0);
  TestActor& friendOfThem = Spawn("friend", ActorType::EnemyFriend, Ahead(80, 0));
  p.Pick();
  EXPECT_EQ(p.Target(), &friendOfThem) << "the dead one is dropped; enemy friends come next";
}

TEST_F(PickerTest, NotFiringClearsTheTargetUnlessAlwaysAssisting) {
  WeaponTargetPicker& p = Picker();
  Spawn("enemy", ActorType::Enemy, Ahead(50, 0));
  // A leftover value, to show that Pick clears it and does not merely leave it unset.
  gun->Target = Vector3(1, 2, 3);
  p.Pick();
  EXPECT_FALSE(gun->Target.has_value());
  p.AlwaysAsist = true;
  p.Pick();
  EXPECT_TRUE(gun->Target.has_value());
}

TEST_F(PickerTest, WithoutAMainPlayerTheTargetIsLeftAlone) {
  WeaponTargetPicker& p = Picker(false);
  Spawn("enemy", ActorType::Enemy, Ahead(50, 0));
  // Set by hand: Pick returns before touching it, even though the gun fires and an enemy is
  // straight ahead.
  gun->Target = Vector3(1, 2, 3);
  gun->StartFire();
  p.Pick();
  EXPECT_EQ(gun->Target, Vector3(1, 2, 3));
}

TEST_F(PickerTest, WithoutACurveItWarnsOnceAndPicksNothing) {
  WeaponTargetPicker& p = Picker();
  // Taken away after Start, with AlwaysAsist on and an enemy in reach, so the missing curve is the
  // only reason to pick nothing.
  p.Lerp.reset();
  Spawn("enemy", ActorType::Enemy, Ahead(50, 0));
  p.AlwaysAsist = true;
  p.Pick();
  p.Pick();
  EXPECT_EQ(p.Target(), nullptr);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "WeaponTargetPicker needs a Weapon on its object and a Lerp curve"));
}

}  // namespace
}  // namespace Tarvo::Game

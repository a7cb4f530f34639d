#include "gamekit/game/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "gamekit/managers/Inventory.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Game {
namespace {

using Framework::HitBone;

class Soldier : public Actor {
 public:
  Game::ActorType ActorType() const override { return ActorType::Enemy; }
};

class Gun : public Framework::Managers::InventoryItem {
 public:
  void AddAmmo(InventoryItem&) override {}
  void Equip() override {}
  void Disarm() override {}
  void Pickup() override {}
  void Drop() override {}
};

Actor::ActorTarget Aim(HitBone bone, Engine::Ref<Engine::Transform> at = {}) {
  Actor::ActorTarget t;
  t.Target = std::move(at);
  t.Bone = bone;
  return t;
}

class ActorTest : public Framework::Testing::ClockTest {};

TEST_F(ActorTest, TargetOrAnyPrefersTheBoneThenAnyBoneThenTheFirst) {
  struct Case {
    std::vector<HitBone> bones;
    int expected;  // index into bones; -1: none
  };
  const Case cases[] = {
      {{HitBone::Chest, HitBone::AnyBone, HitBone::Head}, 2},
      {{HitBone::Chest, HitBone::AnyBone}, 1},
      {{HitBone::Chest, HitBone::Hips}, 0},
      {{}, -1},
  };
  for (const Case& c : cases) {
    auto object = Engine::SceneObject::Create("soldier");
    object->SetActive(false);
    Soldier& soldier = object->AddComponent<Soldier>();
    for (HitBone b : c.bones) soldier.Targets.push_back(Aim(b));
    object->SetActive(true);
    const Actor::ActorTarget* found = soldier.GetTargetOrAny(HitBone::Head);
    if (c.expected < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      EXPECT_EQ(found, &soldier.Targets[static_cast<std::size_t>(c.expected)]) << "case with " << c.bones.size() << " targets";
      EXPECT_EQ(found->Owner(), &soldier) << "the creation hook hands every target its actor";
    }
  }
}

TEST_F(ActorTest, ATargetStandsWhereItsTransformIsElseAtItsActor) {
  auto body = Engine::SceneObject::Create("body");
  body->transform().SetPosition({1, 2, 3});
  auto head = Engine::SceneObject::Create("head", body.Get());
  head->transform().SetLocalPosition({0, 1, 0});
  body->SetActive(false);
  Soldier& soldier = body->AddComponent<Soldier>();
  soldier.Targets = {Aim(HitBone::Head, Engine::Ref<Engine::Transform>(head->transform())), Aim(HitBone::Chest)};
  body->SetActive(true);
  EXPECT_EQ(soldier.Targets[0].Position(), Engine::Vector3(1, 3, 3));
  EXPECT_EQ(soldier.Targets[1].Position(), Engine::Vector3(1, 2, 3));
  EXPECT_EQ(Actor::ActorTarget().Position(), Engine::Vector3()) << "no transform, no actor";
}

TEST_F(ActorTest, NewIdsCountFromTheResetAndWrap) {
  Actor::ResetIdGenerator();
  EXPECT_EQ(Actor::GetNewId(), 102);
  EXPECT_EQ(Actor::GetNewId(), 103);
  for (int i = 103; i < 65535; ++i) Actor::GetNewId();
  EXPECT_EQ(Actor::GetNewId(), 0) << "after 65535";
  EXPECT_EQ(Actor::GetNewId(), 1);
}

TEST_F(ActorTest, TargetedReachesItsListeners) {
  auto object = Engine::SceneObject::Create("soldier");
  Soldier& soldier = object->AddComponent<Soldier>();
  std::vector<bool> seen;
  soldier.TargetOn(nullptr, true);  // no listener: nothing happens
  soldier.Targeted.Add([&](Actor* hunter, bool on) {
    EXPECT_EQ(hunter, &soldier);
    seen.push_back(on);
  });
  soldier.TargetOn(&soldier, true);
  soldier.TargetOn(&soldier, false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ActorTest, TheHitterIsFoundThroughParentsItemsAndTheShootersItem) {
  auto owner = Engine::SceneObject::Create("owner");
  Soldier& soldier = owner->AddComponent<Soldier>();
  auto hand = Engine::SceneObject::Create("hand", owner.Get());

  // An item whose inventory sits on the soldier's child object.
  auto bag = Engine::SceneObject::Create("bag", hand.Get());
  bag->SetActive(false);
  auto& inventory = bag->AddComponent<Framework::Managers::Inventory>();
  auto group = std::make_shared<Framework::Managers::InventoryGroup>();
  inventory.Groups = {group};
  bag->SetActive(true);
  auto gun = Engine::SceneObject::Create("gun");
  auto& item = gun->AddComponent<Gun>();
  ASSERT_TRUE(inventory.Pickup(&item));

  EXPECT_EQ(Actor::FindHitter(static_cast<const Framework::HitEventArgs*>(nullptr)), nullptr);
  Framework::HitEventArgs hit;
  EXPECT_EQ(Actor::FindHitter(&hit), nullptr) << "neither hitter nor shooter";
  hit.SetHitter(Engine::Ref<Engine::SceneObject>(*hand));
  EXPECT_EQ(Actor::FindHitter(&hit), &soldier) << "the hitter's parent";
  hit.SetHitter(Engine::Ref<Engine::SceneObject>(*gun));
  EXPECT_EQ(Actor::FindHitter(&hit), &soldier) << "the hitter's item";
  auto& weapon = gun->AddComponent<Framework::Weapons::Weapon>();
  hit.SetHitter({});
  hit.SetShooter(Engine::Ref<Framework::Weapon>(weapon));
  EXPECT_EQ(Actor::FindHitter(&hit), &soldier) << "the shooter's item";
  EXPECT_EQ(Actor::FindHitter(static_cast<const Framework::Managers::InventoryItem*>(nullptr)), nullptr);
  auto loose = Engine::SceneObject::Create("loose");
  EXPECT_EQ(Actor::FindHitter(&loose->AddComponent<Gun>()), nullptr) << "no group";
}

}  // namespace
}  // namespace Tarvo::Game

/*
 * Checks the hit record's reset, copy and bit tests, and the choice of a damage factor. The record
 * tests run on a test clock because a record takes its time stamp from the scaled game time when
 * it is reset. The DamageModifier tests use plain TEST, since their results do not depend on time.
 */
#include "base/components/HitEventArgs.h"

#include <gtest/gtest.h>

#include <string>

#include "base/testing/TestClock.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework {
namespace {

using Cmp = DamageModifier::HitTypeComparison;

class HitEventArgsTest : public Testing::ClockTest {};

TEST_F(HitEventArgsTest, AFreshRecordIsResetAtTheTimeOfCreation) {
  Step(2.0);
  HitEventArgs args;
  EXPECT_FALSE(args.CauseParticle);
  EXPECT_EQ(args.Bone(), HitBone::AnyBone);
  EXPECT_EQ(args.HitType(), HitType::None);
  EXPECT_FALSE(args.Tag().has_value());
  EXPECT_FLOAT_EQ(args.Time(), 2.0f);
  // The stamp stays at 2.0 while the clock moves to 2.5, hence 0.5 elapsed.
  Step(0.5);
  EXPECT_FLOAT_EQ(args.ElapsedTime(), 0.5f);
}

TEST_F(HitEventArgsTest, CopyAndResetLeaveTheAffectedColliderAlone) {
  auto a = Engine::SceneObject::Create("A");
  auto b = Engine::SceneObject::Create("B");
  // A transform serves as the collider here, since the field accepts any Component; only the
  // identity of the pointer matters.
  Engine::Component* colliderA = &a->transform();
  Engine::Component* colliderB = &b->transform();

  HitEventArgs source(a, nullptr, HitType::Bullet, HitSource::Player, colliderA);
  source.SetAffectedCollider(colliderA);
  source.SetTag("t");
  source.SetDamage(5);
  source.CauseParticle = true;
  HitEventArgs target;
  // Source and target hold different affected colliders, so a copy that took this field over would
  // show up as colliderA.
  target.SetAffectedCollider(colliderB);
  target.Copy(source);
  EXPECT_EQ(target.AffectedCollider().Get(), colliderB);
  EXPECT_EQ(target.Hitter().Get(), a.Get());
  EXPECT_EQ(target.CausedCollider().Get(), colliderA);
  EXPECT_EQ(target.Tag(), std::optional<std::string>("t"));
  EXPECT_TRUE(target.CauseParticle);
  target.Reset();
  EXPECT_EQ(target.AffectedCollider().Get(), colliderB);
  EXPECT_EQ(target.Hitter().Get(), nullptr);
  EXPECT_EQ(target.Damage(), 0.0f);

  HitEventArgs copied(&source);
  EXPECT_EQ(copied.AffectedCollider().Get(), nullptr) << "the copying constructor does not take it either";
  // A null source is allowed and gives a plain reset record.
  HitEventArgs none(nullptr);
  EXPECT_EQ(none.HitType(), HitType::None);
}

TEST_F(HitEventArgsTest, VariantsCopyTheirRecordOnlyFromTheirOwnKind) {
  RaycastHitEventArgs ray(nullptr, nullptr, HitType::Raycast, HitSource::Enemy, nullptr);
  EXPECT_FALSE(ray.RaycastHit().has_value()) << "the extra record starts empty";
  Engine::RaycastHit record;
  record.distance = 4;
  ray.SetRaycastHit(record);
  HitEventArgs plain;
  plain.SetDamage(3);
  // The base fields are copied even though the kinds differ: damage becomes 3 while the distance
  // stays 4.
  ray.Copy(plain);
  EXPECT_EQ(ray.RaycastHit()->distance, 4) << "a plain record keeps the target's";
  EXPECT_EQ(ray.Damage(), 3.0f);

  RaycastHitEventArgs other;
  record.distance = 9;
  other.SetRaycastHit(record);
  ray.Copy(other);
  EXPECT_EQ(ray.RaycastHit()->distance, 9);

  CollisionHitEventArgs hit;
  hit.SetCollisionInfo(7);
  CollisionHitEventArgs into;
  into.Copy(hit);
  EXPECT_EQ(std::any_cast<int>(into.CollisionInfo()), 7);
  // A ray-cast record is no collision record, so the 7 set by the earlier copy stays.
  into.Copy(ray);
  EXPECT_EQ(std::any_cast<int>(into.CollisionInfo()), 7);
}

// The record's bits are 1 + 2 = 3. Raycast | Explosion = 10 shares bit 2 with it, Explosion = 8
// shares nothing. ContainedIn asks the opposite of ContainsOf: 3 lies inside 1 + 2 + 16 = 19, but
// not inside Bullet = 1.
TEST_F(HitEventArgsTest, BitTests) {
  HitEventArgs args(nullptr, nullptr, HitType::Bullet | HitType::Raycast, HitSource::Player, nullptr);
  EXPECT_TRUE(args.IntersectWith(HitType::Raycast | HitType::Explosion));
  EXPECT_FALSE(args.IntersectWith(HitType::Explosion));
  EXPECT_TRUE(args.ContainsOf(HitType::Bullet));
  EXPECT_FALSE(args.ContainsOf(HitType::Bullet | HitType::Explosion));
  EXPECT_TRUE(args.ContainedIn(HitType::Bullet | HitType::Raycast | HitType::Hit1));
  EXPECT_FALSE(args.ContainedIn(HitType::Bullet));
}

// The entry's type is 3 in each row. Contains accepts a hit of 11 because both bits are there, and
// refuses 1 because bit 2 is missing; Exact refuses both. Intersect needs just one common bit, so
// it takes Raycast and refuses Explosion.
TEST(DamageModifierTest, MatchByComparison) {
  const HitType br = HitType::Bullet | HitType::Raycast;
  struct Row {
    Cmp comparison;
    HitType type, hit;
    bool match;
  } rows[] = {
      {Cmp::Contains, br, br | HitType::Explosion, true},
      {Cmp::Contains, br, HitType::Bullet, false},
      {Cmp::Exact, br, br, true},
      {Cmp::Exact, br, br | HitType::Explosion, false},
      {Cmp::Exact, br, HitType::Bullet, false},
      {Cmp::Intersect, br, HitType::Raycast, true},
      {Cmp::Intersect, br, HitType::Explosion, false},
      {static_cast<Cmp>(9), br, HitType::Bullet, true},  // unknown values act as Intersect
  };
  for (const Row& r : rows) {
    DamageModifier::Modify m;
    m.Comparison = r.comparison;
    m.Type = r.type;
    EXPECT_EQ(m.Match(r.hit), r.match) << static_cast<int>(r.comparison) << " " << static_cast<int>(r.hit);
  }
}

TEST(DamageModifierTest, FirstMatchWithTheExactSourceWins) {
  DamageModifier modifier;
  HitEventArgs head(nullptr, nullptr, HitType::Bullet, HitSource::Player, nullptr);
  head.SetBone(HitBone::Head);
  EXPECT_EQ(modifier.GetFactor(head), 1.0f) << "an empty list";

  // Both entries fit a head shot, and the general one stands first, so it wins with 2 over the
  // more specific 3. Entries for a single bone must therefore stand before an AnyBone entry with
  // the same source and type.
  modifier.Modifies = {{HitSource::Player, HitType::Bullet, Cmp::Intersect, HitBone::AnyBone, 2.0f},
                       {HitSource::Player, HitType::Bullet, Cmp::Intersect, HitBone::Head, 3.0f}};
  EXPECT_EQ(modifier.GetFactor(head), 2.0f);

  modifier.Modifies = {{HitSource::Player, HitType::Bullet, Cmp::Intersect, HitBone::Chest, 5.0f},
                       {HitSource::Player, HitType::Bullet, Cmp::Intersect, HitBone::Head, 3.0f}};
  EXPECT_EQ(modifier.GetFactor(head), 3.0f) << "a wrong bone is passed over";

  // The source is 1 + 4 = 5, which is not equal to Player = 1. The bone and type would fit the
  // second entry, so the source alone brings the factor back to 1.
  HitEventArgs friendly(nullptr, nullptr, HitType::Bullet, HitSource::Player | HitSource::PlayerFriend, nullptr);
  friendly.SetBone(HitBone::Head);
  EXPECT_EQ(modifier.GetFactor(friendly), 1.0f) << "sources must be equal, not overlap";
}

}  // namespace
}  // namespace Tarvo::Framework

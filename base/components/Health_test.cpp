/*
 * Drives a Health by raising events on its object's hub, then checks the resulting state and the
 * order of the events sent out. NewHealth builds a victim whose change, damage and death events go
 * to one journal of short strings, and Hit raises a hit on the hub of the latest victim. Step
 * moves a test clock, so delays and intervals need no real waiting. The last tests add the helper
 * components that forward a body part's hits and refill health.
 */
#include "base/components/Health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/GamePause.h"
#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Tarvo::Framework {
namespace {

using Journal = std::vector<std::string>;

std::string Num(float v) {
  // to_string writes six decimals, so 20 arrives as "20.000000"; the zeros go first, then the bare
  // point. The point ends the loop, which is why 100 keeps its own zeros.
  std::string s = std::to_string(v);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

class HealthTest : public Testing::ClockTest {
 protected:

  // An object with a hub and a health, every event written to the journal.
  Health& NewHealth(float kevlar = 0.0f, float dieDelay = 0.0f) {
    auto object = Engine::SceneObject::Create("Victim");
    // Inactive while it is put together, so DieDelay is set before the object is activated.
    object->SetActive(false);
    hub = &object->AddComponent<EventManager>();
    auto& health = object->AddComponent<Health>();
    health.DieDelay = dieDelay;
    object->SetActive(true);
    // Set before the handlers below are added, so the starting kevlar leaves no entry in the
    // journal.
    health.SetKevlar(kevlar);
    health.HealthChange.Add([this](Engine::Object*, const HealthChangeEventArgs& e) { journal.push_back("Health " + Num(e.DeltaHealth())); });
    health.KevlarChange.Add([this](Engine::Object*, const HealthChangeEventArgs& e) { journal.push_back("Kevlar " + Num(e.DeltaHealth())); });
    health.Damage.Add([this](const Engine::Vector3&, float amount, const HitEventArgs&) { journal.push_back("Damage " + Num(amount)); });
    hub->Die.Add([this](Engine::Object*, const Engine::EventArgs&) { journal.push_back("Die"); });
    return health;
  }

  // The hit goes to the last object NewHealth made, with Enemy as its source; its collider is null
  // unless the test has set one.
  void Hit(float damage, HitType type = HitType::Bullet, std::optional<std::string> tag = std::nullopt, bool particle = false) {
    HitEventArgs args(nullptr, nullptr, type, HitSource::Enemy, nullptr);
    args.SetDamage(damage);
    args.SetTag(std::move(tag));
    args.CauseParticle = particle;
    args.SetPoint({1, 2, 3});
    args.SetNormal({0, 0, 1});
    args.SetCausedCollider(collider);
    hub->RaiseHit(nullptr, args);
  }

  EventManager* hub = nullptr;
  Engine::Component* collider = nullptr;
  Journal journal;
};

// Row one: 10 of the 30 points go to kevlar and the other 20 take health from 100 to 80. Row two:
// kevlar takes all 30 and keeps 20, so no health event is raised, yet Damage still reports 0. Row
// four shows the order at an instant death: Die comes before Damage.
TEST_F(HealthTest, KevlarTakesTheHitFirst) {
  struct Row {
    float kevlar, damage;
    Journal events;
    float health, kevlarLeft;
  } rows[] = {
      {10, 30, {"Kevlar 10", "Health 20", "Damage 20"}, 80, 0},
      {50, 30, {"Kevlar 30", "Damage 0"}, 100, 20},
      {0, 30, {"Health 30", "Damage 30"}, 70, 0},
      {25, 125, {"Kevlar 25", "Health 100", "Die", "Damage 100"}, 0, 0},  // a kill command: health + kevlar
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(Num(r.kevlar) + " / " + Num(r.damage));
    Health& health = NewHealth(r.kevlar);
    journal.clear();
    Hit(r.damage);
    EXPECT_EQ(journal, r.events);
    EXPECT_EQ(health.CurrentHealth(), r.health);
    EXPECT_EQ(health.Kevlar(), r.kevlarLeft);
  }
}

TEST_F(HealthTest, WritesAreClampedAndZeroDiesOnce) {
  Health& health = NewHealth();
  health.SetCurrentHealth(150);
  EXPECT_EQ(health.CurrentHealth(), 100.0f);
  EXPECT_TRUE(journal.empty()) << "no change, no event";

  health.SetMinHealth(10);
  Hit(500);
  EXPECT_EQ(health.CurrentHealth(), 10.0f);
  EXPECT_FALSE(health.IsDead());
  // Kill is not stopped by the floor of 10 that held against the hit: it takes the last 10 points.
  health.Kill();
  EXPECT_TRUE(health.IsDead());
  EXPECT_FALSE(health.enabled()) << "a dead health stops its steps";
  EXPECT_EQ(journal, (Journal{"Health 90", "Damage 500", "Health 10", "Die"})) << "Damage reports the hit, not the floor";

  journal.clear();
  Hit(10);
  health.SetCurrentHealth(-5);
  EXPECT_TRUE(journal.empty()) << "a dead health takes no damage and does not die again";

  // 1.0 means full health, so the reported change is 0 - 100 = -100. The floor of 10 no longer
  // holds by now: writing -5 ends at 0 and the object dies a second time.
  health.Reset(1.0f);
  health.SetCurrentHealth(-5);
  EXPECT_EQ(health.CurrentHealth(), 0.0f);
  EXPECT_EQ(journal, (Journal{"Health -100", "Health 100", "Die"}));
}

TEST_F(HealthTest, DelayedDeathWaitsWhileTheGameIsPaused) {
  Health& health = NewHealth(0, 2.0f);
  Hit(100);
  EXPECT_FALSE(health.IsDead());
  EXPECT_TRUE(health.enabled());
  Step(1.0);
  GamePause::Paused = true;
  Step(1.5);  // the delay is over while paused
  EXPECT_FALSE(health.IsDead());
  GamePause::Paused = false;
  // The clock now reads 1.0 + 1.5 + 0.1 = 2.6, of which only 1.1 was unpaused. So the pause holds
  // back the death, but its time still counts towards the delay of 2. DeadTime is the moment of
  // the death itself, not the end of the delay.
  Step(0.1);
  EXPECT_TRUE(health.IsDead());
  EXPECT_FLOAT_EQ(health.DeadTime(), 2.6f);
  Step(1.0);
  // With a delay, Die follows Damage, the reverse of an instant death.
  EXPECT_EQ(journal, (Journal{"Health 100", "Damage 100", "Die"}));
}

TEST_F(HealthTest, OneExplosionCountsPerFiftiethOfASecond) {
  Health& health = NewHealth();
  Hit(10, HitType::Explosion);
  Step(0.01);
  Hit(10, HitType::Bullet);
  // Dropped: only 0.01 s after the first explosion, and one shared Explosion bit is enough. The
  // bullet before it is not limited.
  Hit(10, HitType::Explosion | HitType::Collision);
  Step(0.011);
  // Counts, at 0.021 s after the first explosion. It is only 0.011 s after the dropped one, so a
  // dropped explosion does not restart the interval.
  Hit(10, HitType::Explosion);
  EXPECT_EQ(health.CurrentHealth(), 70.0f);
  EXPECT_EQ(health.HitCount(), 3);
}

TEST_F(HealthTest, ParticlesAndDecalsSpawnEvenWhenNothingIsDamaged) {
  Engine::Templates::Register("Spark", [](Engine::SceneObject&) {});
  Engine::Templates::Register("Decal", [](Engine::SceneObject&) {});
  Health& health = NewHealth();
  // One entry in each list leaves the random choice a single outcome.
  health.HitParticles = {Engine::Templates::Prototype("Spark")};
  health.Decals = {Engine::Templates::Prototype("Decal")};
  auto wall = Engine::SceneObject::Create("Wall");
  wall->transform().SetPosition({1, 2, 5});
  collider = &wall->AddComponent<Engine::BoxCollider>();
  static_cast<Engine::BoxCollider*>(collider)->SetSize({2, 2, 2});

  // Invincible keeps health at 100, but the hit is still counted and still spawns its effects.
  health.Invincible = true;
  Hit(10, HitType::Bullet, std::nullopt, true);
  EXPECT_EQ(health.HitCount(), 1);
  EXPECT_EQ(health.CurrentHealth(), 100.0f);
  Engine::SceneObject* spark = Engine::SceneObject::Find("Spark");
  Engine::SceneObject* decal = Engine::SceneObject::Find("Decal");
  ASSERT_NE(spark, nullptr);
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(spark->transform().position(), Engine::Vector3(1, 2, 3));
  // The closest point of the wall's bounds (z 4..6) to the hit, off the surface along the normal.
  EXPECT_EQ(decal->transform().position(), Engine::Vector3(1, 2, 4.1f));
  EXPECT_TRUE(Engine::Vector3::Distance(spark->transform().forward(), {0, 0, 1}) < 1e-4f);

  health.Invincible = false;
  health.Kill();
  // Taken before the hit on the dead object, to show that this hit does not replace the stored
  // record.
  const HitEventArgs* last = health.LastHit();
  Hit(10, HitType::Collision, std::nullopt, true);
  EXPECT_EQ(health.HitCount(), 1) << "a dead health counts no hit";
  EXPECT_EQ(health.LastHit(), last);
  EXPECT_EQ(health.LastHit()->HitType(), HitType::Bullet);
  EXPECT_EQ(Engine::SceneObject::Find("Spark") != nullptr, true);
}

TEST_F(HealthTest, SingleDamageTagClearsOnTheFirstOtherTag) {
  Health& health = NewHealth();
  Hit(1, HitType::Bullet, "A");
  Hit(1, HitType::Bullet, "A");
  EXPECT_TRUE(health.SingleDamageTag());
  Hit(1, HitType::Bullet, "B");
  EXPECT_FALSE(health.SingleDamageTag());
  // Going back to A does not help: once cleared, the flag stays down until the parameters are
  // reset.
  Hit(1, HitType::Bullet, "A");
  EXPECT_FALSE(health.SingleDamageTag());

  // Also drops the previous tag; comparing the next, missing tag with the old A would clear the
  // flag at once.
  health.ResetParams();
  Hit(1, HitType::Bullet, std::nullopt);
  Hit(1, HitType::Bullet, std::nullopt);
  EXPECT_TRUE(health.SingleDamageTag()) << "two missing tags are equal";
  Hit(1, HitType::Bullet, "");
  EXPECT_FALSE(health.SingleDamageTag()) << "a missing tag is not the empty one";

  health.ResetParams();
  Hit(1, HitType::Bullet, "");
  Hit(1, HitType::Bullet, "C");
  EXPECT_TRUE(health.SingleDamageTag()) << "after an empty tag nothing is compared";
}

TEST_F(HealthTest, ReturningToThePoolRevives) {
  Health& health = NewHealth();
  health.Kill();
  // The hub event alone revives the object; no method of Health is called for it.
  hub->RaiseCached(nullptr, CacheEventArgs(1));
  EXPECT_FALSE(health.IsDead());
  EXPECT_EQ(health.CurrentHealth(), 100.0f);
  EXPECT_EQ(health.HitCount(), 0);
}

TEST_F(HealthTest, ColliderForwardsScaledHitsWithItsBone) {
  Health& health = NewHealth();
  HitBone heard = HitBone::AnyBone;
  hub->Hit.Add([&](Engine::Object*, const HitEventArgs& args) { heard = args.Bone(); });

  auto part = Engine::SceneObject::Create("Head", &health.gameObject());
  part->SetActive(false);
  auto& partHub = part->AddComponent<EventManager>();
  auto& forwarder = part->AddComponent<HealthCollider>();
  // The field named Health holds the owner's hub, not the Health component.
  forwarder.Health = hub;
  forwarder.Factor = 2;
  forwarder.Bone = HitBone::Head;
  part->SetActive(true);

  HitEventArgs args(nullptr, nullptr, HitType::Bullet, HitSource::Player, nullptr);
  args.SetDamage(10);
  // 10 on the part's hub becomes 10 x 2 = 20 on the owner's, so health falls from 100 to 80.
  partHub.RaiseHit(nullptr, args);
  EXPECT_EQ(health.CurrentHealth(), 80.0f);
  EXPECT_EQ(heard, HitBone::Head);
  EXPECT_EQ(args.Damage(), 10.0f) << "the raiser's record is untouched";

  auto bare = Engine::SceneObject::Create("Bare");
  // This object is already active and has no hub, so adding the component is enough to log the
  // warning.
  bare->AddComponent<HealthCollider>();
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Miss EventManager behaviour for HealthCollider"));
}

TEST_F(HealthTest, RegeneratorRefillsAfterItsDelay) {
  Health& health = NewHealth();
  health.gameObject().SetActive(false);
  auto& regenerator = health.gameObject().AddComponent<HealthRegenerator>();
  regenerator.RegenerateSpeed = 10;
  regenerator.RegenerateDelay = 1;
  health.gameObject().SetActive(true);
  EXPECT_FALSE(regenerator.enabled()) << "full health";
  Hit(50);
  EXPECT_TRUE(regenerator.enabled());
  Step(0.5);
  EXPECT_EQ(health.CurrentHealth(), 50.0f);
  // The clock passes the delay of 1 at 1.1, and the whole frame counts, not just the 0.1 beyond
  // the delay: 10 x 0.6 = 6.
  Step(0.6);
  Step(1.0);
  EXPECT_NEAR(health.CurrentHealth(), 66.0f, 1e-3f) << "speed x frame time in each step once the delay is over: 6 + 10";
  // These frames are shorter than the delay, so reaching 100 shows that the regenerator's own
  // changes do not start the delay again.
  StepFrames(100, 0.1);
  EXPECT_EQ(health.CurrentHealth(), 100.0f);
  EXPECT_FALSE(regenerator.enabled());
}

}  // namespace
}  // namespace Tarvo::Framework

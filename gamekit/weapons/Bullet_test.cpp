#include "gamekit/weapons/Bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/managers/CacheLifeTime.h"
#include "base/managers/CacheManager.h"
#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/testing/TestClock.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "effects/effects/ExplosionIndicator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"
#include "engine/math/Quaternion.h"
#include "gamekit/dynamics/Explosion.h"
#include "gamekit/dynamics/ExplosionParams.h"
#include "gamekit/testing/GamekitTestSupport.h"
#include "gamekit/dynamics/Explosive.h"
#include "gamekit/weapons/Mortar.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Engine::Vector3;

// Counts the draws of the engine's generator.
class CountingRandom final : public Engine::RandomSource {
 public:
  int draws = 0;
  std::uint32_t NextUInt() override {
    ++draws;
    return 0x12345u * static_cast<std::uint32_t>(draws);
  }
};

struct HitNote {
  std::string target, hitter, shooter;
  float damage;
  float distance = -1;
};
using Testing::HitRecorder;

// The scenes' markers draw themselves; this one draws nothing.
class TestMarker : public Effects::ExplosionIndicator {
 protected:
  void StartIndicator() override {}
  void EndIndicator() override {}
  void UpdateIndicator() override {}
};

class BulletTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    HitRecorder::onHit = [this](const Engine::SceneObject& target, const HitEventArgs& e) {
      HitNote n{target.Name(), e.Hitter() ? e.Hitter()->Name() : "", e.Shooter() ? "weapon" : "", e.Damage()};
      if (const auto* r = dynamic_cast<const RaycastHitEventArgs*>(&e); r != nullptr && r->RaycastHit()) {
        n.distance = r->RaycastHit()->distance;
      }
      hits.push_back(n);
    };
    Engine::Time::SetFixedDeltaTime(0.02f);
    Engine::Templates::Register("Line", [](Engine::SceneObject& root) { root.AddComponent<StraightLineBullet>().LifeTime = 0; });
    Engine::Templates::Register("Ray", [](Engine::SceneObject& root) { root.AddComponent<RaycastBullet>().LifeTime = 0; });
    Engine::Templates::Register("Shell", [](Engine::SceneObject& root) {
      root.AddComponent<Engine::Rigidbody>();
      root.AddComponent<Bullet>().LifeTime = 0;
    });
    Engine::Templates::Register("Boom", [](Engine::SceneObject& root) {
      root.AddComponent<EventManager>();
      root.AddComponent<Dynamics::ExplosionParams>();
      root.AddComponent<Dynamics::Explosion>();
    });
  }
  void TearDown() override {
    HitRecorder::onHit = nullptr;
    Engine::Random::SetSource(nullptr);
    ClockTest::TearDown();
  }
  Weapon& Gun(const char* bullet, ProjectileType type, const std::function<void(WeaponProjectile&)>& configure = {}) {
    Engine::SceneObject& owner = *Engine::SceneObject::Create("owner");
    Engine::SceneObject& o = *Engine::SceneObject::Create("gun");
    o.SetParent(&owner);
    o.SetTag("Player");
    o.SetActive(false);
    auto& w = o.AddComponent<Weapon>();
    auto p = std::make_shared<WeaponProjectile>();
    p->BulletPrefab = Engine::Templates::Prototype(bullet);
    p->Type = type;
    if (configure) configure(*p);
    w.Projectiles = {p};
    w.Owner = Engine::Ref<Engine::SceneObject>(owner);
    o.SetActive(true);
    return w;
  }
  Engine::SceneObject& Target(const std::string& name, const Vector3& at, const Vector3& size) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
    o.AddComponent<EventManager>();
    o.AddComponent<HitRecorder>();
    return o;
  }
  // Fires one shot as the weapon's step does: launch, then prepare each bullet.
  std::vector<Bullet*> Shoot(Weapon& w) {
    auto bullets = w.ShootBullets(1);
    for (Bullet* b : bullets) {
      if (b == nullptr) continue;
      b->Shooter = Engine::Ref<Weapon>(w);
      b->StartJourney();
    }
    return bullets;
  }
  std::vector<HitNote> hits;
};

TEST_F(BulletTest, SpreadDrawsAsTheAccuracySays) {
  auto random = std::make_shared<CountingRandom>();
  Engine::Random::SetSource(random);
  struct Case {
    float accuracy;
    int draws;
  } cases[] = {{1.0f, 1} /* the accuracy draw only */, {0.01f, 2} /* both spreads, no accuracy draw */};
  for (const Case& c : cases) {
    Weapon& w = Gun("Line", ProjectileType::StraightLine, [&](WeaponProjectile& p) {
      p.Accuracy = c.accuracy;
      p.Spread = Engine::Vector2(10, 10);
    });
    random->draws = 0;
    auto bullets = w.ShootBullets(1);
    ASSERT_EQ(bullets.size(), 1u);
    ASSERT_NE(bullets[0], nullptr);
    EXPECT_EQ(random->draws, c.draws) << c.accuracy;
    const float off = Vector3::Angle(bullets[0]->Direction, w.SpawnDirection());
    if (c.accuracy == 1.0f) {
      EXPECT_NEAR(off, 0, 1e-3f);
    } else {
      EXPECT_GT(off, 0.01f);
    }
  }
}

TEST_F(BulletTest, CurveThrowsReachTheirTarget) {
  struct Case {
    Vector3 target;
    float range;
    float angle;
    float speed;
  } cases[] = {
      {Vector3(0, 0, 20), 50, 45, std::sqrt(20 * 9.81f)},  // level: v = sqrt(R g / sin 90)
      {Vector3(0, 8, 20), 50, 45, std::sqrt(31 * 9.81f)},  // 8 higher: 20 + 8 / tan 45 + (8 - 5)
      {Vector3(0, 0, 80), 50, 45, std::sqrt(50 * 9.81f)},  // beyond Range: thrown at Range
      {Vector3(0, 0, 20), 50, 0, std::numeric_limits<float>::min()},  // infinite speed at 0 degrees
  };
  for (const Case& c : cases) {
    Weapon& w = Gun("Shell", ProjectileType::Curve, [&](WeaponProjectile& p) {
      p.Range = c.range;
      p.CurveParams.ThrowAngle = c.angle;
    });
    w.Target = c.target;
    auto bullets = w.ShootBullets(1);
    ASSERT_NE(bullets[0], nullptr);
    EXPECT_NEAR(bullets[0]->Speed, c.speed, 0.01f) << c.target.y << "/" << c.target.z << "/" << c.angle;
    if (c.angle == 45) {
      EXPECT_NEAR(Vector3::Angle(bullets[0]->Direction, Vector3(0, 0, 1)), 45, 0.01f) << "thrown up at the angle";
    }
  }
  // The four spawn rotations.
  const Engine::Quaternion custom = Engine::Quaternion::Euler(0, 30, 0);
  struct Mode {
    InitialCurveProjectileRotation mode;
    Engine::Quaternion expected;
  } modes[] = {{InitialCurveProjectileRotation::Identity, Engine::Quaternion::identity},
               {InitialCurveProjectileRotation::Forward, Engine::Quaternion::Euler(0, 90, 0)},
               {InitialCurveProjectileRotation::AbsoluteCustom, custom},
               {InitialCurveProjectileRotation::RelativeCustom, Engine::Quaternion::Euler(0, 90, 0) * custom}};
  for (const Mode& m : modes) {
    Weapon& w = Gun("Shell", ProjectileType::Curve, [&](WeaponProjectile& p) {
      p.CurveParams.InitialRotation = m.mode;
      p.CurveParams.Rotation = custom;
    });
    w.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    auto bullets = w.ShootBullets(1);
    EXPECT_LT(Engine::Quaternion::Angle(bullets[0]->transform().rotation(), m.expected), 0.1f) << static_cast<int>(m.mode);
  }
  EXPECT_THROW(Weapon::CalculateBestThrowSpeed(Vector3::zero, Vector3::one, 0), Engine::ArgumentOutOfRangeException);
  const Vector3 v = Weapon::CalculateBestThrowSpeed(Vector3::zero, Vector3(10, 0, 0), 2);
  EXPECT_NEAR(v.x, 5, 1e-4f);
  EXPECT_NEAR(v.y, 0.5f * 9.81f * 2, 1e-3f);
}

TEST_F(BulletTest, StraightLinesRangeAndFalloff) {
  Weapon& w = Gun("Line", ProjectileType::StraightLine, [](WeaponProjectile& p) {
    p.Range = 50;
    p.InitialSpeed = 10;
    p.InstantHitDamage = 20;
  });
  Bullet* b = Shoot(w)[0];
  auto* line = static_cast<StraightLineBullet*>(b);
  line->Length = 2;
  line->DamageFallOf = 0.5f;
  line->MinDamage = 5;
  b->StartJourney();  // again, with the length counted
  Engine::Ref<Bullet> ref(*b);
  Step(0.0);
  for (int i = 0; i < 18; ++i) Step(0.1);  // 18 units: 20 travelled with the length
  EXPECT_NEAR(line->TravelledDistance(), 20, 1e-3f);
  EXPECT_NEAR(b->Damage(), 10, 1e-3f);
  for (int i = 0; i < 20; ++i) Step(0.1);
  EXPECT_NEAR(b->Damage(), 5, 1e-3f) << "never below MinDamage";
  EXPECT_FALSE(b->IsDead());
  for (int i = 0; i < 10; ++i) Step(0.1);  // 48 units flown in all
  EXPECT_TRUE(!ref || ref->IsDead()) << "dies at its range";
}

TEST_F(BulletTest, AGravityArcFallsBackToItsHeight) {
  Weapon& w = Gun("Line", ProjectileType::StraightLine, [](WeaponProjectile& p) { p.InitialSpeed = 10; });
  w.transform().SetRotation(Engine::Quaternion::Euler(-45, 0, 0));
  Bullet* b = w.ShootBullets(1)[0];
  static_cast<StraightLineBullet*>(b)->Gravity = -10;
  static_cast<StraightLineBullet*>(b)->RotationFactor = 1;  // follows its path closely
  b->Shooter = Engine::Ref<Weapon>(w);
  b->StartJourney();
  Step(0.0);
  float top = 0;
  for (int i = 0; i < 14; ++i) {
    Step(0.1);
    top = std::max(top, b->transform().position().y);
  }
  EXPECT_NEAR(top, 2.5f, 0.1f) << "v0 sin 45 squared over 2g";
  EXPECT_LT(b->transform().position().y, 0.1f) << "down again after 1.41 s";
  EXPECT_LT(b->Direction.y, 0) << "turned along its path";
}

TEST_F(BulletTest, RayCastBulletsDoNotPassThroughThinWalls) {
  Target("wall", Vector3(0, 0, 5), Vector3(4, 4, 0.1f));
  Weapon& w = Gun("Ray", ProjectileType::Raycast, [](WeaponProjectile& p) { p.InitialSpeed = 100; });
  Engine::Ref<Bullet> b(*Shoot(w)[0]);
  Step(0.0);
  Step(0.1);  // 10 units in one frame, across the wall at 4.95
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].target, "wall");
  EXPECT_EQ(hits[0].hitter, "owner");
  EXPECT_NEAR(hits[0].distance, 4.95f, 0.01f) << "the distance from the muzzle";
  EXPECT_TRUE(!b || b->IsDead());

  hits.clear();
  Weapon& instant = Gun("Ray", ProjectileType::Raycast, [](WeaponProjectile& p) { p.HitAtSpawn = true; });
  auto* ray = static_cast<StraightLineBullet*>(instant.ShootBullets(1)[0]);
  ASSERT_EQ(hits.size(), 1u) << "hit at launch";
  EXPECT_NEAR(ray->Range, 4.95f, 0.01f);
  ASSERT_TRUE(ray->RaycastDestination.has_value());
}

TEST_F(BulletTest, WhatABulletAcceptsAndHowItDies) {
  Engine::Templates::Register("Pellet", [](Engine::SceneObject& root) {
    root.AddComponent<Engine::SphereCollider>().SetRadius(0.05f);  // hits carry the bullet's collider
    root.AddComponent<StraightLineBullet>().LifeTime = 0;
  });
  Weapon& w = Gun("Pellet", ProjectileType::StraightLine);
  Engine::SceneObject& friendObj = Target("friend", Vector3(0, 0, 50), Vector3::one);
  friendObj.SetTag("Player");
  Engine::SceneObject& foe = Target("foe", Vector3(0, 0, 60), Vector3::one);
  Engine::SceneObject& zone = Target("zone", Vector3(0, 0, 70), Vector3::one);
  zone.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
  Bullet* b = Shoot(w)[0];
  b->gameObject().SetTag("Player");
  EXPECT_FALSE(b->IsCollisionAccepted(*friendObj.GetComponent<Engine::Collider>())) << "the shooter's own side";
  EXPECT_TRUE(b->IsCollisionAccepted(*foe.GetComponent<Engine::Collider>()));
  EXPECT_FALSE(b->IsCollisionAccepted(*zone.GetComponent<Engine::Collider>())) << "triggers are ignored";
  b->IgnoreTriggers = false;
  EXPECT_TRUE(b->IsCollisionAccepted(*zone.GetComponent<Engine::Collider>()));

  int deaths = 0;
  b->Dead.Add([&] { ++deaths; });
  b->Explosions = {Engine::Templates::Prototype("Boom")};
  Engine::Ref<Bullet> alive(*b);
  b->OnTriggerEnter(*foe.GetComponent<Engine::Collider>());
  if (alive) alive->Kill();
  EXPECT_EQ(deaths, 1) << "once";
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].target, "foe");

  // Expiry: a bullet without a collider explodes where it is; one with a collider does not.
  for (bool withCollider : {false, true}) {
    Weapon& gun = Gun(withCollider ? "Pellet" : "Line", ProjectileType::StraightLine);
    Bullet* again = Shoot(gun)[0];
    again->Explosions = {Engine::Templates::Prototype("Boom")};
    hits.clear();
    again->transform().SetPosition(Vector3(0, 0, 59));
    again->Kill();
    EXPECT_EQ(hits.empty(), withCollider) << "collider " << withCollider;
  }
}

TEST_F(BulletTest, AWeaponGoneInFlightLeavesNoHitterAndNoShooter) {
  Weapon& w = Gun("Ray", ProjectileType::Raycast, [](WeaponProjectile& p) { p.InitialSpeed = 100; });
  Target("wall", Vector3(0, 0, 5), Vector3(4, 4, 0.1f));
  Bullet* b = Shoot(w)[0];
  b->Explosions = {Engine::Templates::Prototype("Boom")};
  Engine::Destroy(w.gameObject().transform().parent()->gameObject());
  Step(0.0);
  Step(0.1);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].hitter, "");
  EXPECT_EQ(hits[0].shooter, "");
}

TEST_F(BulletTest, AMortarStrike) {
  Engine::SceneObject& m = *Engine::SceneObject::Create("mortar");
  m.SetActive(false);
  auto& mortar = m.AddComponent<Mortar>();
  mortar.IncomingSounds = {std::make_shared<Engine::AudioClip>("incoming", 3.0f)};
  mortar.BulletPrefab = Engine::Templates::Prototype("Shell");
  mortar.ExplosionPrefab = Engine::Templates::Prototype("Boom");
  Engine::Templates::Register("Marker", [](Engine::SceneObject& root) { root.AddComponent<TestMarker>(); });
  mortar.IndicatorPrefab = Engine::Templates::Prototype("Marker");
  m.AddComponent<Dynamics::ExplosionParams>();
  m.SetActive(true);
  EXPECT_NEAR(mortar.LifeTime, 2.95f, 1e-5f);
  Target("tank", Vector3(0, 0.5f, 0), Vector3::one);
  mortar.Fire();
  ASSERT_NE(mortar.Shell(), nullptr);
  mortar.Shell()->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  auto* marker = Engine::FindObjectOfType<TestMarker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->IsShown());
  EXPECT_NEAR(marker->LifeTime, 2.95f, 1e-5f) << "shown for the time until impact";
  mortar.Fire();  // ignored while the first shell falls
  Step(0.0);
  Step(1.475);
  EXPECT_NEAR(mortar.Shell()->transform().position().z, 25, 0.5f) << "halfway down its path";
  EXPECT_TRUE(hits.empty());
  Step(1.5);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].hitter, "mortar");

  Engine::SceneObject& bare = *Engine::SceneObject::Create("bare");
  bare.AddComponent<Mortar>().Fire();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Invalid Mortar parameters"));
}

// The editor's marker of a mortar: the arrow comes in along the fall onto the
// mortar (a shaft and ten cap lines, all red) and a red ball sits on the mortar.
TEST_F(BulletTest, AMortarDrawsItsArrowAndBallInTheEditor) {
  struct Sink final : Engine::GizmoSink {
    std::vector<std::string> shapes;
    static std::string Text(const Vector3& v) {
      const auto snap = [](float f) { return std::fabs(f) < 0.005f ? 0.0f : f; };  // no "-0.00"
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "(%.2f %.2f %.2f)", snap(v.x), snap(v.y), snap(v.z));
      return buffer;
    }
    static std::string Text(const Engine::Color& c) { return c == Engine::Color(1, 0, 0, 1) ? "red" : "other"; }
    void Line(const Engine::Matrix4x4&, const Engine::Color& c, const Vector3& from, const Vector3& to) override {
      shapes.push_back("line " + Text(c) + " " + Text(from) + " " + Text(to));
    }
    void Cube(const Engine::Matrix4x4&, const Engine::Color&, const Vector3&, const Vector3&, bool) override {
      shapes.push_back("cube");
    }
    void Sphere(const Engine::Matrix4x4&, const Engine::Color& c, const Vector3& center, float radius, bool wire) override {
      char r[16];
      std::snprintf(r, sizeof r, "%.2f", radius);
      shapes.push_back(std::string(wire ? "wiresphere " : "sphere ") + Text(c) + " " + Text(center) + " " + r);
    }
    void Icon(const Vector3&, const std::string&, bool) override { shapes.push_back("icon"); }
  } sink;
  Engine::SceneObject& m = *Engine::SceneObject::Create("mortar");
  m.transform().SetPosition(Vector3(1, 0, 0));
  m.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));  // facing +x
  auto& mortar = m.AddComponent<Mortar>();
  mortar.OnDrawGizmos();  // no editor drawing: nothing to record, nothing breaks
  Engine::Gizmos::SetSink(&sink);
  mortar.OnDrawGizmos();
  Engine::Gizmos::Reset();
  ASSERT_EQ(sink.shapes.size(), 12u);
  EXPECT_EQ(sink.shapes.front(), "line red (4.00 0.00 0.00) (1.35 0.00 0.00)");
  for (size_t i = 1; i <= 10; ++i) {
    EXPECT_EQ(sink.shapes[i].substr(0, 9), "line red ") << sink.shapes[i];
    EXPECT_EQ(sink.shapes[i].substr(sink.shapes[i].size() - 17), " (1.35 0.00 0.00)") << "every cap line ends at the tip";
  }
  EXPECT_EQ(sink.shapes.back(), "sphere red (1.00 0.00 0.00) 0.30");
}

// A whole shot through the pools: a rifle fires at the first of three barrels in a
// row; the chain sets off all three in one frame, each credited to the rifle's owner,
// and every bullet and explosion goes back to its pool.
TEST_F(BulletTest, ARifleShotSetsOffAChainOfBarrels) {
  Engine::Templates::Register("Round", [](Engine::SceneObject& root) {
    root.AddComponent<Managers::CacheBehavior>();
    root.AddComponent<EventManager>();
    root.AddComponent<RaycastBullet>().LifeTime = 0;
  });
  Engine::Templates::Register("Blast", [](Engine::SceneObject& root) {
    root.AddComponent<Managers::CacheBehavior>();
    root.AddComponent<EventManager>();
    auto& p = root.AddComponent<Dynamics::ExplosionParams>();
    p.Radius = 2.5f;
    p.Damage = 400;
    root.AddComponent<Dynamics::Explosion>();
    root.AddComponent<Managers::CacheLifeTime>().LifeTime = 0.5f;
  });
  Engine::SceneObject& pools = *Engine::SceneObject::Create("pools");
  pools.SetActive(false);
  auto& group = pools.AddComponent<Managers::CacheGroup>();
  for (const char* name : {"Round", "Blast"}) {
    Managers::CacheObject pool;
    pool.Prefab = Engine::Templates::Prototype(name);
    pool.CacheSize = 4;
    group.Caches.push_back(pool);
  }
  pools.SetActive(true);

  std::vector<Engine::Ref<Engine::SceneObject>> barrels;
  for (int i = 0; i < 3; ++i) {
    Engine::SceneObject& barrel = *Engine::SceneObject::Create("barrel" + std::to_string(i));
    barrel.SetActive(false);
    barrel.transform().SetPosition(Vector3(0, 0, 10.0f + 2.0f * static_cast<float>(i)));
    barrel.AddComponent<Engine::BoxCollider>();
    barrel.AddComponent<EventManager>();
    barrel.AddComponent<Health>().MaxHealth = 50;
    barrel.GetComponent<Health>()->InitialHealth = 50;
    barrel.AddComponent<HitRecorder>();
    auto& explosive = barrel.AddComponent<Dynamics::ExplosiveObject>();
    explosive.ExpPrefab = Engine::Templates::Prototype("Blast");
    explosive.FireDamageSpeed = 0;
    barrel.SetActive(true);
    barrels.emplace_back(barrel);
  }
  Weapon& rifle = Gun("Round", ProjectileType::Raycast, [](WeaponProjectile& p) {
    p.InitialSpeed = 400;
    p.InstantHitDamage = 100;
    p.Automatic = 1;
  });
  Step(0.0);
  rifle.StartFire();
  for (int i = 0; i < 5; ++i) Step(0.02);
  int deadBarrels = 0;
  for (const auto& b : barrels) deadBarrels += !b || b->GetComponent<Health>()->IsDead();
  EXPECT_EQ(deadBarrels, 3) << "the chain went through all three";
  ASSERT_GE(hits.size(), 3u);
  for (const HitNote& h : hits) EXPECT_EQ(h.hitter, "owner") << h.target;
  for (int i = 0; i < 60; ++i) Step(0.02);
  for (const Managers::CacheObject& pool : group.Caches) {
    EXPECT_EQ(pool.IdleCount(), static_cast<int>(pool.Objects().size())) << "everything is back in its pool";
  }
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

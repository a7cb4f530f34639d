#include "gamekit/dynamics/Explosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gamekit/dynamics/ExplosionEffects.h"
#include "gamekit/dynamics/ExplosionParams.h"
#include "gamekit/testing/GamekitTestSupport.h"
#include "gamekit/dynamics/Explosive.h"

namespace Tarvo::Framework::Dynamics {
namespace {

using Engine::Vector3;

struct Hit {
  std::string target;
  float damage;
  PainDegree pain;
  Vector3 normal;
  std::string hitter;
};
using Testing::HitRecorder;

class ExplosionTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    HitRecorder::onHit = [this](const Engine::SceneObject& target, const HitEventArgs& e) {
      hits.push_back({target.Name(), e.Damage(), e.Pain(), e.Normal(), e.Hitter() ? e.Hitter()->Name() : ""});
    };
    Engine::Time::SetFixedDeltaTime(0.02f);
    Engine::Templates::Register("Boom", [](Engine::SceneObject& root) {
      root.AddComponent<EventManager>();
      root.AddComponent<ExplosionParams>();
      root.AddComponent<Explosion>().Offset = Vector3::zero;
    });
  }
  void TearDown() override {
    HitRecorder::onHit = nullptr;
    ClockTest::TearDown();
  }
  // A target: a small box collider with a hub that notes its hits.
  Engine::SceneObject& Target(const std::string& name, const Vector3& at, float size = 0.2f, bool body = false) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<Engine::BoxCollider>().SetSize(Vector3(size, size, size));
    if (body) o.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    o.AddComponent<EventManager>();
    o.AddComponent<HitRecorder>();
    return o;
  }
  // An explosion at `at` with its settings set by `configure`, gone off once.
  Explosion& Explode(const Vector3& at, const std::function<void(ExplosionParams&)>& configure = {}) {
    Engine::SceneObject& o = *Engine::Templates::Instantiate("Boom", nullptr, at, Engine::Quaternion::identity, false);
    if (configure) configure(*o.GetComponent<ExplosionParams>());
    o.SetActive(true);
    return *o.GetComponent<Explosion>();
  }
  const Hit* HitOf(const std::string& name) const {
    for (const Hit& h : hits)
      if (h.target == name) return &h;
    return nullptr;
  }
  std::vector<Hit> hits;
};

TEST_F(ExplosionTest, DamageFallsOffOverTheOuterShell) {
  // Boxes of 0.2 whose nearest faces are 0.5, 1.0, 1.5 and 2.5 from the centre.
  Target("a", Vector3(0.6f, 0, 0));
  Target("b", Vector3(-1.1f, 0, 0));
  Target("c", Vector3(0, 0, 1.6f));
  Target("d", Vector3(0, 0, -2.6f));
  Explode(Vector3::zero);
  struct Case {
    const char* name;
    float damage;
    PainDegree pain;
  } cases[] = {{"a", 75, PainDegree::Large}, {"b", 50, PainDegree::Medium}, {"c", 25, PainDegree::Small}};
  for (const Case& c : cases) {
    const Hit* h = HitOf(c.name);
    ASSERT_NE(h, nullptr) << c.name;
    EXPECT_NEAR(h->damage, c.damage, 0.01f) << c.name;
    EXPECT_EQ(h->pain, c.pain) << c.name;
  }
  EXPECT_EQ(HitOf("d"), nullptr) << "out of range";
  EXPECT_EQ(HitOf("a")->hitter, "Boom") << "no hitter given: the explosion's own object";
  EXPECT_NEAR(HitOf("a")->normal.x, -1, 1e-4f) << "the hit's normal points at the centre";

  Target("e", Vector3(22.9f, 0, 0));
  hits.clear();
  Explode(Vector3(20, 0, 0), [](ExplosionParams& p) {
    p.Radius = 4;
    p.FalloffThickness = 1;
  });
  ASSERT_NE(HitOf("e"), nullptr);
  EXPECT_FLOAT_EQ(HitOf("e")->damage, 100);
  EXPECT_EQ(HitOf("e")->pain, PainDegree::Huge);

  hits.clear();
  Target("f", Vector3(41.9f, 0, 0));
  Explode(Vector3(40, 0, 0), [](ExplosionParams& p) { p.FalloffThickness = 0; });
  ASSERT_NE(HitOf("f"), nullptr);
  EXPECT_FLOAT_EQ(HitOf("f")->damage, 100) << "no shell: full strength, no NaN";
}

TEST_F(ExplosionTest, ValidateKeepsTheSettingsSound) {
  struct Case {
    float radius, falloff;
    float wantRadius, wantFalloff;
  } cases[] = {{0.05f, 3, 0.1f, 0.1f}, {5, -1, 5, 0}, {std::numeric_limits<float>::quiet_NaN(), 1, 0.1f, 0.1f}};
  for (const Case& c : cases) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("p");
    auto& p = o.AddComponent<ExplosionParams>();
    p.Radius = c.radius;
    p.FalloffThickness = c.falloff;
    p.Validate();
    EXPECT_FLOAT_EQ(p.Radius, c.wantRadius);
    EXPECT_FLOAT_EQ(p.FalloffThickness, c.wantFalloff);
  }
}

TEST_F(ExplosionTest, CoverTagsAndPushes) {
  Engine::SceneObject& wall = *Engine::SceneObject::Create("wall");
  wall.transform().SetPosition(Vector3(1, 0, 0));
  wall.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.2f, 3, 3));
  Engine::SceneObject& behind = Target("behind", Vector3(1.6f, 0, 0), 0.2f, true);
  Engine::SceneObject& glass = Target("glass", Vector3(1.6f, 0, 0.8f));
  glass.SetTag("Glass");
  Engine::SceneObject& open = Target("open", Vector3(-1.2f, 0, 0), 0.2f, true);
  Engine::SceneObject& centre = Target("centre", Vector3::zero, 0.5f, true);
  Engine::SceneObject& heavy = Target("heavy", Vector3(0, 0, -1.2f), 0.2f, true);
  heavy.SetTag("Heavy");
  Engine::SceneObject& ghost = Target("ghost", Vector3(0, 1, 0));
  ghost.SetTag("Ghost");
  Explode(Vector3::zero, [](ExplosionParams& p) {
    p.Raycast = true;
    p.Force = 50;
    p.ForceMode = Engine::ForceMode::VelocityChange;
    p.IgnoreForce = std::vector<std::string>{"Heavy"};
    p.IgnoreExplosion = std::vector<std::string>{"Ghost"};
  });
  EXPECT_EQ(HitOf("behind"), nullptr) << "in cover";
  EXPECT_NE(HitOf("glass"), nullptr) << "glass is not checked for cover";
  EXPECT_NE(HitOf("open"), nullptr);
  EXPECT_EQ(HitOf("ghost"), nullptr);
  ASSERT_NE(HitOf("centre"), nullptr);
  EXPECT_EQ(HitOf("centre")->normal, Vector3::zero);
  EXPECT_NE(HitOf("heavy"), nullptr);
  Step(0.02);
  EXPECT_LT(open.GetComponent<Engine::Rigidbody>()->velocity().x, -1) << "pushed away from the centre";
  EXPECT_EQ(behind.GetComponent<Engine::Rigidbody>()->velocity(), Vector3::zero);
  EXPECT_EQ(centre.GetComponent<Engine::Rigidbody>()->velocity(), Vector3::zero) << "no direction: no push";
  EXPECT_EQ(heavy.GetComponent<Engine::Rigidbody>()->velocity(), Vector3::zero);
}

TEST_F(ExplosionTest, EveryColliderInRangeIsHitAndOwnCollidersStayOut) {
  Engine::SceneObject& twin = Target("twin", Vector3(0.6f, 0, 0));
  Engine::SceneObject& part = *Engine::SceneObject::Create("part");
  part.SetParent(&twin);
  part.transform().SetLocalPosition(Vector3(0, 0.5f, 0));
  part.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
  // Hits of a child's collider reach no hub of the child: put one on it too.
  part.AddComponent<EventManager>();
  part.AddComponent<HitRecorder>();
  Engine::SceneObject& o = *Engine::Templates::Instantiate("Boom", nullptr, Vector3::zero, Engine::Quaternion::identity, false);
  auto& self = o.AddComponent<Engine::SphereCollider>();
  o.AddComponent<HitRecorder>();
  o.GetComponent<Explosion>()->SelfColliders = {Engine::Ref<Engine::Collider>(self)};
  o.SetActive(true);
  EXPECT_NE(HitOf("twin"), nullptr);
  EXPECT_NE(HitOf("part"), nullptr);
  EXPECT_EQ(HitOf("Boom"), nullptr) << "its own collider was off";
  EXPECT_TRUE(self.enabled()) << "and is back on";
}

TEST_F(ExplosionTest, SettingsHandedOverLastOneUse) {
  Explosion& e = Explode(Vector3(100, 0, 0));
  ExplosionParams& own = *e.gameObject().GetComponent<ExplosionParams>();
  Engine::SceneObject& other = *Engine::SceneObject::Create("other");
  auto& custom = other.AddComponent<ExplosionParams>();
  e.Config({}, {}, HitSource::Enemy, "Enemy", &custom);
  EXPECT_EQ(e.Params(), &custom);
  EXPECT_EQ(e.gameObject().Tag(), "Enemy");
  e.gameObject().GetComponent<EventManager>()->RaiseCached(nullptr, CacheEventArgs(1));
  EXPECT_EQ(e.Params(), &own) << "back to its own after the trip to the pool";
}

TEST_F(ExplosionTest, AnExplosiveIsCreditedToItsLastHitter) {
  Target("bystander", Vector3(0.6f, 0, 0));
  Engine::SceneObject& player = *Engine::SceneObject::Create("player");
  struct Case {
    float delay;
    bool aliveAfter1s, aliveAfter3s;
  } cases[] = {{0, false, false}, {2, true, false}, {-1, true, true}};
  for (const Case& c : cases) {
    hits.clear();
    Engine::SceneObject& barrel = *Engine::SceneObject::Create("barrel");
    barrel.SetActive(false);
    barrel.AddComponent<EventManager>();
    barrel.AddComponent<Health>();
    auto& explosive = barrel.AddComponent<Explosive>();
    explosive.ExpPrefab = Engine::Templates::Prototype("Boom");
    explosive.DestroyDelay = c.delay;
    barrel.SetActive(true);
    Engine::Ref<Engine::SceneObject> ref(barrel);
    HitEventArgs shot(Engine::Ref<Engine::SceneObject>(player), {}, HitType::Bullet, HitSource::Player, {});
    shot.SetDamage(1000);
    barrel.GetComponent<EventManager>()->RaiseHit(nullptr, shot);
    Step(0.02);
    const Hit* h = HitOf("bystander");
    ASSERT_NE(h, nullptr) << c.delay;
    EXPECT_EQ(h->hitter, "player") << "credited to whoever killed the barrel";
    Step(1.0);
    EXPECT_EQ(static_cast<bool>(ref), c.aliveAfter1s) << c.delay;
    Step(2.0);
    EXPECT_EQ(static_cast<bool>(ref), c.aliveAfter3s) << c.delay;
    if (ref) Engine::Destroy(barrel);
    Step(0.02);
  }
}

TEST_F(ExplosionTest, TheFuseBurnsDownOnceLit) {
  Engine::Templates::Register("Fire", [](Engine::SceneObject&) {});
  Engine::SceneObject& barrel = *Engine::SceneObject::Create("barrel");
  barrel.SetActive(false);
  barrel.AddComponent<EventManager>();
  auto& health = barrel.AddComponent<Health>();
  auto& regen = barrel.AddComponent<HealthRegenerator>();
  regen.RegenerateDelay = 0;
  barrel.AddComponent<Engine::BoxCollider>();
  Engine::SceneObject& wreck = *Engine::SceneObject::Create("wreck");
  auto& fuse = barrel.AddComponent<ExplosiveObject>();
  fuse.FirePrefab = Engine::Templates::Prototype("Fire");
  fuse.ExplodedObjects = {Engine::Ref<Engine::SceneObject>(wreck)};
  fuse.DestroyDelay = -1;  // the barrel stays to be looked at
  barrel.SetActive(true);
  EXPECT_FALSE(wreck.ActiveSelf());
  auto hit = [&](float damage) {
    HitEventArgs h(Engine::Ref<Engine::SceneObject>(barrel), {}, HitType::Bullet, HitSource::Player, {});
    h.SetDamage(damage);
    barrel.GetComponent<EventManager>()->RaiseHit(nullptr, h);
  };
  hit(40);  // 60 left: not yet
  Step(0.5);
  EXPECT_FALSE(fuse.IsBurning());
  hit(10);  // 50: lit
  EXPECT_TRUE(fuse.IsBurning());
  EXPECT_EQ(fuse.Fires().size(), 1u);
  for (int i = 0; i < 10; ++i) Step(0.1);
  EXPECT_NEAR(health.CurrentHealth(), 45, 0.6f) << "5 a second";
  health.SetCurrentHealth(80);  // a rise does not put it out
  for (int i = 0; i < 10; ++i) Step(0.1);
  EXPECT_LT(health.CurrentHealth(), 80);
  const auto fire = fuse.Fires()[0];
  health.Kill();
  Step(0.02);
  EXPECT_TRUE(wreck.ActiveSelf());
  EXPECT_FALSE(barrel.GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_FALSE(fire) << "the fire went back";
}

TEST_F(ExplosionTest, PiecesAndThrows) {
  Engine::Templates::Register("Piece", [](Engine::SceneObject& root) { root.AddComponent<Engine::SphereCollider>(); });
  Engine::SceneObject& crate = *Engine::SceneObject::Create("crate");
  crate.transform().SetPosition(Vector3(0, 1, 0));
  auto& hub = crate.AddComponent<EventManager>();
  crate.SetActive(false);
  auto& spread = crate.AddComponent<ExplosionSpread>();
  spread.Explosive = &hub;
  spread.SpreadObjects = {Engine::Templates::Prototype("Piece")};
  spread.SpreadCount = MinMax(2, 2);
  crate.SetActive(true);
  hub.RaiseDie(nullptr, Engine::EventArgs::Empty);
  int pieces = 0;
  for (auto* c : Engine::FindObjectsOfType<Engine::SphereCollider>()) {
    ++pieces;
    EXPECT_GE(c->transform().position().y, 1.2f - 1e-4f);
  }
  EXPECT_EQ(pieces, 2) << "a draw of 2 spawns two and stops";
  spread.SpreadObjects.clear();
  hub.RaiseDie(nullptr, Engine::EventArgs::Empty);  // nothing to spread

  Engine::SceneObject& rock = *Engine::SceneObject::Create("rock");
  auto& up = rock.AddComponent<ThrowUp>();
  Step(0.0);
  for (int i = 0; i < 5; ++i) Step(0.1);
  EXPECT_NEAR(rock.transform().position().y, 1.25f, 1e-3f);
  for (int i = 0; i < 6; ++i) Step(0.1);
  EXPECT_FLOAT_EQ(rock.transform().position().y, 0);
  EXPECT_FALSE(up.enabled()) << "landed";
}

TEST_F(ExplosionTest, MisuseIsReported) {
  Engine::SceneObject& bare = *Engine::SceneObject::Create("bare");
  bare.AddComponent<EventManager>();
  bare.AddComponent<Explosion>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Explosion needs a ExplosionParams component"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "ExceptionParams is null"));
  Engine::SceneObject& loose = *Engine::SceneObject::Create("loose");
  loose.AddComponent<ExplosiveObject>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "ExplosiveObject should have Health component"));
}

}  // namespace
}  // namespace Tarvo::Framework::Dynamics

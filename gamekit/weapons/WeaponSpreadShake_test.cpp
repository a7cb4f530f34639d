#include "gamekit/weapons/WeaponSpreadShake.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/testing/TestClock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {
namespace {

// Every random draw at the top of its range: the extra spread is the full intensity.
class TopRandom : public Engine::RandomSource {
 public:
  std::uint32_t NextUInt() override { return 0x7FFFFFu; }
};

class WeaponSpreadShakeTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Random::SetSource(std::make_shared<TopRandom>());
  }
  void TearDown() override {
    WeaponSpreadShake::ShakeAll.Clear();
    Engine::Random::SetSource(nullptr);
    ClockTest::TearDown();
  }
  // A weapon with base spread (1, 1) and its spread shake.
  WeaponSpreadShake& Make(const Engine::Vector3& at = {}) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("gun");
    o.SetTag("Player");
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& w = o.AddComponent<Weapon>();
    w.Projectiles = {std::make_shared<WeaponProjectile>()};
    w.Projectiles[0]->Spread = Engine::Vector2(1, 1);
    WeaponSpreadShake& s = o.AddComponent<WeaponSpreadShake>();
    o.SetActive(true);
    Step(0.0);
    spread = &w.Projectiles[0]->Spread;
    return s;
  }
  static WeaponSpreadShakeParams Params(int priority = 1, float fadeIn = 0.5f, float duration = 1.0f, float fadeOut = 0.5f) {
    WeaponSpreadShakeParams p;
    p.Priority = priority;
    p.Intensity = Engine::Vector2(4, 2);
    p.FadeIn = fadeIn;
    p.Duration = duration;
    p.FadeOut = fadeOut;
    return p;
  }
  // The extra spread's scale on x.
  float Scale() const { return (spread->x - 1.0f) / 4.0f; }
  Engine::Vector2* spread = nullptr;
};

TEST_F(WeaponSpreadShakeTest, FadesInHoldsAndFadesOut) {
  struct Case {
    bool smooth;
    double at;
    float scale;
  } cases[] = {
      {false, 0.25, 0.5f}, {false, 0.5, 1.0f},        {false, 1.0, 1.0f}, {false, 1.5, 1.0f},
      {false, 1.75, 0.5f}, {true, 0.125, 0.15625f},   {true, 0.25, 0.5f}, {true, 1.875, 0.15625f},
  };
  WeaponSpreadShake& s = Make();
  for (const Case& c : cases) {
    WeaponSpreadShakeParams p = Params();
    p.SmoothFading = c.smooth;
    s.Shake(p, {});
    Step(c.at);
    EXPECT_NEAR(Scale(), c.scale, 1e-3f) << "smooth " << c.smooth << " at " << c.at;
    EXPECT_NEAR(spread->y - 1.0f, 2.0f * c.scale, 1e-3f);
    s.Stop();
    EXPECT_EQ(spread->x, 1.0f) << "stopping puts the base spread back";
  }
  s.Shake(Params(), {});
  Step(1.0);
  Step(1.0);
  EXPECT_FALSE(s.IsShaking());
  EXPECT_FALSE(s.enabled()) << "idle it is disabled";
  EXPECT_EQ(*spread, Engine::Vector2(1, 1)) << "the base spread is back at 2 s";
}

TEST_F(WeaponSpreadShakeTest, LowerPriorityIsIgnoredAndEqualRestarts) {
  WeaponSpreadShake& s = Make();
  s.Shake(Params(2, 0, 1, 0), {});
  Step(0.5);
  WeaponSpreadShakeParams strong = Params(1, 0, 5, 0);
  strong.Intensity = Engine::Vector2(40, 40);
  s.Shake(strong, {});
  Step(0.3);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f) << "the priority 1 request was ignored";
  s.Shake(Params(2, 0, 1, 0), {});
  Step(0.5);
  EXPECT_TRUE(s.IsShaking()) << "restarted at 0.8 s, so still running at 1.3 s";
  Step(0.6);
  EXPECT_FALSE(s.IsShaking());
  EXPECT_EQ(*spread, Engine::Vector2(1, 1)) << "the base taken before the first shake, not mid-shake";
}

TEST_F(WeaponSpreadShakeTest, ByDistanceScalesWithinRange) {
  struct Case {
    float distance;
    float range;
    bool shakes;
    float scale;
  } cases[] = {{5, 10, true, 0.5f}, {0, 10, true, 1.0f}, {10, 10, false, 0}, {12, 10, false, 0}, {0, 0, false, 0}};
  WeaponSpreadShake& s = Make();
  for (const Case& c : cases) {
    WeaponSpreadShakeParams p = Params(1, 0, 1, 0);
    p.ByDistance = true;
    p.Range = c.range;
    s.Shake(p, Engine::Vector3(0, 0, c.distance));
    EXPECT_EQ(s.IsShaking(), c.shakes) << c.distance << " of " << c.range;
    Step(0.1);
    EXPECT_NEAR(Scale(), c.scale, 1e-4f) << c.distance << " of " << c.range;
    s.Stop();
  }
}

TEST_F(WeaponSpreadShakeTest, BroadcastsReachEveryShakeAndZeroTimesEndAtOnce) {
  WeaponSpreadShakeParams none = Params(1, 0, 0, 0);
  WeaponSpreadShake::RaiseShakeAll(nullptr, none, {});  // no listeners: nothing
  WeaponSpreadShake& a = Make();
  Engine::Vector2* first = spread;
  WeaponSpreadShake& b = Make(Engine::Vector3(100, 0, 0));
  auto lone = Engine::SceneObject::Create("lone");
  lone->AddComponent<WeaponSpreadShake>();  // no weapon: stays idle

  auto emitter = Engine::SceneObject::Create("emitter");
  emitter->SetActive(false);
  emitter->AddComponent<WeaponShakeOnEnable>().Shake = Params(1, 0, 1, 0);
  emitter->SetActive(true);
  EXPECT_TRUE(a.IsShaking());
  EXPECT_TRUE(b.IsShaking());
  Step(0.5);
  EXPECT_NEAR(first->x, 5.0f, 1e-4f);
  EXPECT_NEAR(spread->x, 5.0f, 1e-4f);

  a.Stop();
  a.Shake(none, {});
  Step(0.0);
  EXPECT_FALSE(a.IsShaking()) << "a shake of no time ends at its first step";
  EXPECT_EQ(*first, Engine::Vector2(1, 1));
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

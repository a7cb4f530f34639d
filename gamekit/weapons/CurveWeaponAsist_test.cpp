/*
 * Drives the aim assist of a curve weapon and the turret director under a simulated clock,
 * checking the results through the weapon's public state and the transform's angles. Both fixtures
 * build their object inactive, add and set up its components, and only then activate it, so that
 * activation meets a complete setup. The tests advance time by Step and keep the weapon in gun,
 * which points at the weapon built last.
 */
#include "gamekit/weapons/CurveWeaponAsist.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/testing/TestClock.h"
#include "engine/math/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponDirector.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Engine::Vector3;

class AimTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    // The same 0.02 s that the aim tests pass to Step.
    Engine::Time::SetFixedDeltaTime(0.02f);
  }
  // A thrower at the origin facing +z with a curve projectile, its eyes 1.5 up.
  CurveWeaponAsist& Thrower() {
    Engine::SceneObject& o = *Engine::SceneObject::Create("thrower");
    // A non-empty tag keeps Weapon::Start from logging its own warning, which would upset the test
    // that counts exactly one.
    o.SetTag("Player");
    o.SetActive(false);
    gun = &o.AddComponent<Weapon>();
    auto p = std::make_shared<WeaponProjectile>();
    p->Type = ProjectileType::Curve;
    gun->Projectiles = {p};
    auto& assist = o.AddComponent<CurveWeaponAsist>();
    Engine::SceneObject& eyes = *Engine::SceneObject::Create("eyes", &o);
    eyes.transform().SetLocalPosition({0, 1.5f, 0});
    assist.AimDirection = Engine::Ref<Engine::Transform>(eyes.transform());
    o.SetActive(true);
    Step(0.02);
    return assist;
  }
  // A wall whose face is `distance` ahead of the origin.
  Engine::SceneObject& Wall(float distance) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("wall");
    // The box is 1 thick and centred on its position, so the centre sits half a unit behind the
    // face: a wall at 4 has its centre at 4.5. Its height of 20 reaches well above the eyes at
    // 1.5.
    o.transform().SetPosition({0, 0, distance + 0.5f});
    o.AddComponent<Engine::BoxCollider>().SetSize({20, 20, 1});
    return o;
  }
  Engine::Ref<Weapon> gun;
};

TEST_F(AimTest, TheTargetFollowsWhatTheThrowerLooksAt) {
  CurveWeaponAsist& assist = Thrower();
  struct Case {
    float wall;  // 0: open sky
    // The eyes look from height 1.5. The wall at 4 is a near hit, brought down to the thrower's
    // height; the one at 1 is pushed out to 3; the one at 12 keeps the hit point, height included;
    // open sky gives 50 ahead at the thrower's height.
    Vector3 target;
  } cases[] = {{4, {0, 0, 4}}, {1, {0, 0, 3}}, {12, {0, 1.5f, 12}}, {0, {0, 0, 50}}};
  for (const Case& c : cases) {
    Engine::SceneObject* wall = c.wall > 0 ? &Wall(c.wall) : nullptr;
    Step(0.02);
    // Called directly, because the assist is disabled while the weapon does not fire and its own
    // fixed update cannot be relied on here.
    assist.UpdateTarget();
    ASSERT_TRUE(gun->Target.has_value());
    EXPECT_NEAR(Vector3::Distance(*gun->Target, c.target), 0.0f, 1e-3f) << "wall at " << c.wall;
    EXPECT_FLOAT_EQ(gun->SelectedProjectile()->CurveParams.ThrowAngle, 45.0f) << "45 and 45 always give 45";
    // The wall must go before the next case: one left at 1 would stop the ray before it reached
    // the wall at 12.
    if (wall != nullptr) Engine::Destroy(*wall);
  }
}

TEST_F(AimTest, TheAssistWorksExactlyWhileTheWeaponFires) {
  CurveWeaponAsist& assist = Thrower();
  EXPECT_FALSE(assist.enabled()) << "off after its start";
  EXPECT_TRUE(gun->ThrowCurveProjectilesOnTarget);
  gun->StartFire();
  EXPECT_TRUE(assist.enabled());
  // No Step lies between StartFire and this check, so the target has to come from the FireStarted
  // handler itself and not from a later fixed update.
  EXPECT_TRUE(gun->Target.has_value()) << "a target at once";
  gun->ForceStopFire();
  EXPECT_FALSE(assist.enabled());
}

TEST_F(AimTest, WithoutAnAimDirectionTheAssistWarnsAndLeavesTheTarget) {
  CurveWeaponAsist& assist = Thrower();
  assist.AimDirection = {};
  assist.UpdateTarget();
  // The second call shows that the warning is not repeated.
  assist.UpdateTarget();
  EXPECT_FALSE(gun->Target.has_value());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "CurveWeaponAsist has no AimDirection"));
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1) << "once";
}

class DirectorTest : public Testing::ClockTest {
 protected:
  WeaponDirector& Turret(const std::function<void(WeaponDirector&)>& configure = {}) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("turret");
    o.SetActive(false);
    gun = &o.AddComponent<Weapon>();
    auto& d = o.AddComponent<WeaponDirector>();
    d.Weapon = Engine::Ref<Weapon>(*gun);
    // Runs while the object is still inactive, so a test can change axes and switches before the
    // director starts.
    if (configure) configure(d);
    o.SetActive(true);
    return d;
  }
  Engine::Ref<Weapon> gun;
};

TEST_F(DirectorTest, ATargetStraightAheadLeavesPitchAndRollAtZero) {
  WeaponDirector& d = Turret();
  d.transform().SetEulerAngles({20, 0, 15});
  gun->Target = Vector3(0, 0, 10);
  // Ten simulated seconds, enough for the smoothing to bring the starting pitch of 20 and roll of
  // 15 within tolerance of zero.
  for (int i = 0; i < 200; ++i) Step(0.05);
  const Vector3 e = d.transform().eulerAngles();
  // Compared by DeltaAngle, since an angle just below zero may read as nearly 360.
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(e.x, 0), 0.0f, 0.05f);
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(d.transform().localEulerAngles().z, 0), 0.0f, 1e-3f);
}

TEST_F(DirectorTest, PitchStopsAtItsLimitBySmoothedStepsTheShorterWay) {
  struct Case {
    WeaponDirector::Axis axis;
    float limit;  // where a target far below ends
  } cases[] = {{WeaponDirector::Axis::X, 70.0f}, {WeaponDirector::Axis::NegX, -10.0f}};
  for (const Case& c : cases) {
    WeaponDirector& d = Turret([&](WeaponDirector& w) {
      w.PitchAxis = c.axis;
      w.YawEnable = false;
    });
    // About 89 degrees below the horizon, beyond either limit, so the limit decides where the
    // pitch ends.
    gun->Target = Vector3(0, -100, 1);
    Step(0.1);
    // One step of the smoothing rule from 0 towards the limit: t = 0.1 s x 3.
    const float first = Engine::Mathf::LerpAngle(0, c.limit, 0.3f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(d.transform().eulerAngles().x, first), 0.0f, 0.05f);
    for (int i = 0; i < 100; ++i) Step(0.1);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(d.transform().eulerAngles().x, c.limit), 0.0f, 0.05f);
    Engine::Destroy(d.gameObject());
  }
}

TEST_F(DirectorTest, WithoutATargetTheTurretStaysPut) {
  WeaponDirector& d = Turret();
  d.transform().SetEulerAngles({5, 30, 0});
  Step(0.1);
  EXPECT_NEAR(d.transform().eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(WeaponDirector::AxisToIndex(WeaponDirector::Axis::NegY), 1);
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

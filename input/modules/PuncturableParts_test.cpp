/*
 * Drives wheels and a chassis through raised hits and stepped frames, and checks the hit filter,
 * the tilt and its timing, the drop and the spawned effect. The fixture builds the parts, and each
 * test steps a frame before its first hit.
 */
#include "input/modules/PuncturableParts.h"

#include <gtest/gtest.h>

#include "base/components/EventManager.h"
#include "engine/core/Templates.h"
#include "input/testing/SceneTestSupport.h"

namespace Tarvo::Framework::Modules::Vehicles {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

class VehicleTest : public Testing::InputFixture {
 protected:
  // Standing at y 0.5 makes the drop easy to check: the default PunctureHeight of 0.2 leaves a
  // burst wheel at 0.3. The EventManager is needed because Hit raises its events through it.
  PuncturableWheel& Wheel(HitType type, PuncturableChassis* chassis = nullptr) {
    SceneObject& o = *SceneObject::Create("wheel").Get();
    o.transform().SetPosition(Vector3(1, 0.5f, 1));
    o.AddComponent<EventManager>();
    auto& wheel = o.AddComponent<PuncturableWheel>();
    wheel.PunctureHitType = type;
    wheel.Chassis = chassis;
    return wheel;
  }
  static void Hit(PuncturableWheel& wheel, HitType type, float damage) {
    HitEventArgs hit(nullptr, nullptr, type, HitSource::Enemy, nullptr);
    hit.SetDamage(damage);
    wheel.GetComponent<EventManager>()->RaiseHit(nullptr, hit);
  }
  // The Step runs Start, which records the pose and disables the chassis. A SmoothTime of 0.1
  // gives each burst an active time of 0.1 + 0.5 = 0.6 s.
  PuncturableChassis& Chassis() {
    auto& chassis = Make<PuncturableChassis>("chassis");
    chassis.PunctureSmoothing.SmoothTime = 0.1f;
    Step();
    return chassis;
  }
};

TEST_F(VehicleTest, OnlyTheChosenHitKindsDamageTheTyre) {
  struct Case {
    HitType accepts;
    HitType hit;
    bool damaged;
  };
  const Case cases[] = {
      {HitType::None, HitType::Bullet, false},
      {HitType::Bullet, HitType::Bullet, true},
      {HitType::Bullet, HitType::Explosion, false},
      {HitType::Bullet | HitType::Explosion, HitType::Explosion, true},
      {HitType::Bullet | HitType::Explosion, HitType::Bullet, true},
  };
  for (const Case& c : cases) {
    PuncturableWheel& wheel = Wheel(c.accepts);
    Step();
    Hit(wheel, c.hit, 10.0f);
    EXPECT_EQ(wheel.CurrentHealth() < 100.0f, c.damaged) << static_cast<int>(c.accepts) << " " << static_cast<int>(c.hit);
    Engine::Destroy(wheel.gameObject());
    Step(0.0);
  }
}

TEST_F(VehicleTest, BurstTiltsTheChassisAndDropsTheWheel) {
  PuncturableChassis& chassis = Chassis();
  EXPECT_FALSE(chassis.enabled()) << "an intact vehicle costs no frame step";
  PuncturableWheel& wheel = Wheel(HitType::Bullet, &chassis);
  Step();
  // More than the 100 health a wheel starts with, so one hit kills it.
  Hit(wheel, HitType::Bullet, 200.0f);
  EXPECT_TRUE(wheel.IsDead());
  EXPECT_NEAR(wheel.transform().position().y, 0.3f, 1e-5f);
  EXPECT_EQ(chassis.TargetAngles(), Vector3(2, 0, 2));
  EXPECT_TRUE(chassis.enabled());
  StepFrames(30, 0.01);  // 0.3 s: still within SmoothTime + 0.5
  EXPECT_TRUE(chassis.enabled());
  // 61 frames of 0.01 s in all make 0.61 s, just past the 0.6 s limit.
  StepFrames(31, 0.01);
  EXPECT_FALSE(chassis.enabled());
  const Vector3 e = chassis.transform().eulerAngles();
  EXPECT_NEAR(e.x, 2.0f, 0.05f);
  EXPECT_NEAR(e.z, 2.0f, 0.05f);
}

// A chassis that turned while idle must not be turned back to its start heading.
TEST_F(VehicleTest, AnIdleChassisTiltsFromItsPoseNow) {
  PuncturableChassis& chassis = Chassis();
  // Turned after Start stored a heading of 0. Without the reset in NotifyWheelPuncture the tilt
  // would write that old heading back.
  chassis.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  PuncturableWheel& wheel = Wheel(HitType::Bullet, &chassis);
  Step();
  Hit(wheel, HitType::Bullet, 200.0f);
  StepFrames(70, 0.01);
  EXPECT_NEAR(chassis.transform().eulerAngles().y, 90.0f, 0.05f);
}

TEST_F(VehicleTest, BurstSpawnsItsEffectEvenWithAZeroDirection) {
  Engine::Templates::Register("puff", [](SceneObject& root) { root.SetTag("Puff"); });
  SceneObject& puff = *Engine::Templates::Prototype("puff");
  PuncturableWheel& wheel = Wheel(HitType::Bullet);
  // A heading of 30 degrees tells the wheel's own rotation apart from an unrotated effect.
  wheel.transform().SetRotation(Engine::Quaternion::Euler(0, 30, 0));
  wheel.PuncturePrefab = &puff;
  wheel.PuncturePrefabDirection = Vector3();
  Step();
  Hit(wheel, HitType::Bullet, 200.0f);
  SceneObject* spawned = SceneObject::FindWithTag("Puff");
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->transform().position(), Vector3(1, 0.5f, 1)) << "at the wheel, before it drops";
  EXPECT_NEAR(spawned->transform().eulerAngles().y, 30.0f, 1e-3f) << "no direction: the wheel's own rotation";
}

}  // namespace
}  // namespace Tarvo::Framework::Modules::Vehicles

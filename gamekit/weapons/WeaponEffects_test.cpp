/*
 * Plays the weapon's effect components against a controlled clock and checks what they leave
 * visible: active states, scales, spawn counts, shakes and line positions. Most tests build an
 * inactive child of the gun, add and configure a component, then activate the child and last the
 * gun, so that the component starts with its fields set. Shots are raised straight on the gun's
 * event, and Step moves time past the limit under test. The laser tests extend the same fixture
 * with a line renderer and a point object.
 */
#include "gamekit/weapons/MuzzleFlash.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/testing/TestClock.h"
#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gamekit/weapons/MuzzleStart.h"
#include "gamekit/weapons/ShakeOnFire.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponKick.h"
#include "gamekit/weapons/WeaponLaser.h"
#include "gamekit/weapons/WeaponShellParticle.h"
#include "input/shake/CameraShake.h"
#include "input/shake/CameraShakeParams.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Engine::Vector3;

// Gives each test a fresh inactive gun with two default projectiles, enough to switch the
// selection from index 0 to 1. The gun stays inactive so that a test can add components before
// anything starts.
class WeaponEffectsTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Time::SetFixedDeltaTime(0.02f);
    gunObject = Engine::SceneObject::Create("gun").Get();
    gunObject->SetTag("Player");
    gunObject->SetActive(false);
    gun = &gunObject->AddComponent<Weapon>();
    gun->Projectiles = {std::make_shared<WeaponProjectile>(), std::make_shared<WeaponProjectile>()};
  }
  // Raises the event without going through the trigger, so no ammunition or rate of fire decides
  // whether the effects hear of the shot.
  void Shoot() { gun->Shoot.Raise(gun, WeaponShootEventArgs(gun->SelectedProjectileIndex(), 1)); }
  // A child of the gun, inactive until the test has added its components.
  Engine::SceneObject& Child(const char* name) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name, gunObject);
    o.SetActive(false);
    return o;
  }
  Engine::SceneObject* gunObject = nullptr;
  Weapon* gun = nullptr;
};

TEST_F(WeaponEffectsTest, AFlashShowsForItsLifeAfterEachShotScaledAndWithItsParticle) {
  int sparks = 0;
  Engine::Templates::Register("Spark", [&sparks](Engine::SceneObject&) { ++sparks; });
  Engine::SceneObject& o = Child("flash");
  auto& flash = o.AddComponent<MuzzleFlash>();
  flash.Weapon = Engine::Ref<Weapon>(*gun);
  // Entry 0 is empty on purpose and entry 1 holds the spark, so the first shot must spawn nothing
  // and the shot after the projectile change must spawn one.
  flash.Particle = {Engine::Ref<Engine::SceneObject>(), Engine::Templates::Prototype("Spark")};
  o.SetActive(true);
  gunObject->SetActive(true);
  EXPECT_FALSE(o.ActiveSelf()) << "idle until a shot";
  // Taken after activation, so that the checks count only what the shots add.
  const int before = sparks;
  Shoot();
  EXPECT_TRUE(o.ActiveSelf());
  const float s = o.transform().localScale().x;
  // The bounds are the component's default MinScale and MaxScale.
  EXPECT_GE(s, 0.9f);
  EXPECT_LE(s, 1.1f);
  EXPECT_EQ(sparks, before) << "projectile 0 has no particle";
  Step(0.1);
  EXPECT_TRUE(o.ActiveSelf());
  // 0.1 + 0.15 = 0.25 s since the shot, past the default LifeTime of 0.2 s.
  Step(0.15);
  EXPECT_FALSE(o.ActiveSelf()) << "after LifeTime 0.2 s";

  gun->ChangeProjectile(1);
  // The change may need several weapon updates to take effect; the limit of 5 keeps a change that
  // never arrives from hanging the test.
  for (int i = 0; i < 5 && gun->SelectedProjectileIndex() != 1; ++i) gun->InternalUpdate();
  Shoot();
  EXPECT_EQ(sparks, before + 1) << "the selected projectile's particle";
}

TEST_F(WeaponEffectsTest, AContinuousFlashStaysWhileTheWeaponFires) {
  Engine::SceneObject& o = Child("flame");
  auto& flash = o.AddComponent<MuzzleFlash>();
  flash.Weapon = Engine::Ref<Weapon>(*gun);
  flash.Continues = true;
  o.SetActive(true);
  gunObject->SetActive(true);
  Step(0.02);
  // The raised shot alone does not make the weapon fire, and a continuous flash hides as soon as
  // Update finds it not firing.
  gun->StartFire();
  Shoot();
  // Five times the default LifeTime, so a flash that still used its timer would be hidden by now.
  Step(1.0);
  EXPECT_TRUE(o.ActiveSelf()) << "no life timer while firing";
  gun->ForceStopFire();
  Step(0.02);
  EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(WeaponEffectsTest, AStartEffectShowsOncePerTriggerPull) {
  Engine::SceneObject& o = Child("start");
  auto& start = o.AddComponent<MuzzleStart>();
  start.Weapon = Engine::Ref<Weapon>(*gun);
  o.SetActive(true);
  gunObject->SetActive(true);
  Step(0.02);
  EXPECT_FALSE(o.ActiveSelf());
  // No shot is raised here: the trigger pull by itself has to wake the effect.
  gun->StartFire();
  EXPECT_TRUE(o.ActiveSelf());
  Step(0.5);
  EXPECT_TRUE(o.ActiveSelf());
  // 0.5 + 0.6 = 1.1 s in total, just past the default LifeTime of 1 s.
  Step(0.6);
  EXPECT_FALSE(o.ActiveSelf()) << "after LifeTime 1 s";
}

TEST_F(WeaponEffectsTest, ShellsAndCameraShakesFollowEveryShot) {
  Engine::SceneObject& shells = Child("shells");
  auto& particles = shells.AddComponent<Engine::ParticleSystem>();
  // Added after the particle system, which the component looks up on its own object in Awake.
  shells.AddComponent<WeaponShellParticle>().Weapon = Engine::Ref<Weapon>(*gun);
  shells.SetActive(true);
  auto& shake = gunObject->AddComponent<ShakeOnFire>();
  shake.Shake = std::make_shared<CameraShakeParams>();
  int shakes = 0;
  // The sender check makes sure that the shake comes from this component and not from another
  // source on the shared event.
  auto token = CameraShake::ShakeAll.Add([&](Engine::Object* sender, const CameraShakeEventArgs&) {
    EXPECT_EQ(sender, &shake);
    ++shakes;
  });
  gunObject->SetActive(true);
  const int before = particles.particleCount();
  Shoot();
  Shoot();
  EXPECT_EQ(particles.particleCount() - before, 2) << "one shell per shot";
  EXPECT_EQ(shakes, 2);
  // ShakeAll outlives the test while the handler holds references to its local variables, so it
  // has to be removed before they go.
  CameraShake::ShakeAll.Remove(token);
}

// The editor's check of changed values clamps the shake in place, as the other
// shake senders do; without a shake it has nothing to check.
TEST_F(WeaponEffectsTest, TheEditorsCheckClampsTheShakeOnFire) {
  auto& shake = gunObject->AddComponent<ShakeOnFire>();
  // Called with no shake set: it only has to return without touching the null pointer.
  shake.OnValidate();
  shake.Shake = std::make_shared<CameraShakeParams>();
  // Each value lies outside what the check accepts: a duration below 0.1, a frequency above that
  // duration, a negative range and no direction at all.
  shake.Shake->Duration = 0.01f;
  shake.Shake->Frequency = 0.5f;
  shake.Shake->Range = -3;
  shake.Shake->Directions.clear();
  // A second owner of the same object, to tell clamping in place from replacement by a new one.
  const std::shared_ptr<CameraShakeParams> kept = shake.Shake;
  shake.OnValidate();
  EXPECT_EQ(shake.Shake, kept) << "clamped in place, not replaced";
  EXPECT_FLOAT_EQ(shake.Shake->Duration, 0.1f);
  EXPECT_FLOAT_EQ(shake.Shake->Frequency, 0.1f) << "no longer than the duration";
  EXPECT_EQ(shake.Shake->Range, 0.0f);
  EXPECT_EQ(shake.Shake->Directions.size(), 1u);
}

TEST_F(WeaponEffectsTest, MissingWeaponsAreWarnedAboutAndLeaveTheComponentsIdle) {
  auto o = Engine::SceneObject::Create("loose");
  o->SetActive(false);
  // The particle system is present, so what the shell component lacks is its weapon; the kick
  // lacks both its weapon and a Fading.
  o->AddComponent<Engine::ParticleSystem>();
  o->AddComponent<WeaponShellParticle>();
  o->AddComponent<WeaponKick>();
  o->SetActive(true);
  Step(0.02);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "unasigned weapon parameter"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "WeaponKick needs a Fading on its object"));
}

TEST_F(WeaponEffectsTest, TheKickSitsBackAlongTheModelsAxisByTheFadesAlphaAndComesBackToRest) {
  Engine::SceneObject& model = Child("model");
  model.transform().SetLocalPosition({1, 0, 0});
  model.transform().SetLocalEulerAngles({0, 90, 0});  // forward is +x
  auto& fading = model.AddComponent<Fading>();
  fading.StartValue = 0;
  fading.FadeInTime = fading.FadeOutTime = 0.1f;
  auto& kick = model.AddComponent<WeaponKick>();
  kick.Weapon = Engine::Ref<Weapon>(*gun);
  kick.DeltaPosition = {0, 0, -0.1f};
  model.SetActive(true);
  gunObject->SetActive(true);
  Step(0.02);
  Shoot();
  // Sets the fade half way by hand. The step of zero length then runs an update without moving
  // time, so the alpha is still 0.5 when the pose is computed: -0.1 * 0.5 = -0.05 along local z,
  // which the 90 degree turn maps to x, giving 0.95.
  fading.SetAlpha(0.5f);
  Step(0.0);
  const Vector3 p = model.transform().localPosition();
  EXPECT_NEAR(p.x, 1.0f - 0.05f, 1e-3f) << "0.05 back along the local forward axis";
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  // Each step is longer than the 0.1 s of one fade phase, so the fade is over and the rest pose
  // restored by the last one.
  for (int i = 0; i < 3; ++i) Step(0.5);  // up, down, idle
  EXPECT_EQ(model.transform().localPosition(), Vector3(1, 0, 0)) << "the rest pose after the fade";
}

// Puts the laser and its line on the gun itself and activates the gun last, once the laser's point
// is assigned. The line works in local space, which matches world space here because the gun is
// left at the origin.
class WeaponLaserTest : public WeaponEffectsTest {
 protected:
  void SetUp() override {
    WeaponEffectsTest::SetUp();
    gunObject->AddComponent<Engine::LineRenderer>().useWorldSpace = false;
    laser = &gunObject->AddComponent<WeaponLaser>();
    point = Engine::SceneObject::Create("point", gunObject).Get();
    laser->LaserPoint = Engine::Ref<Engine::SceneObject>(*point);
    gunObject->SetActive(true);
  }
  Engine::LineRenderer& Line() { return *gunObject->GetComponent<Engine::LineRenderer>(); }
  WeaponLaser* laser = nullptr;
  Engine::SceneObject* point = nullptr;
};

TEST_F(WeaponLaserTest, NothingHitDrawsTheWholeRangeAndHidesThePoint) {
  laser->UpdateLaser();
  // With nothing in the way the end point lies 100 ahead, the laser's default reach.
  EXPECT_EQ(Line().GetPosition(1), Vector3(0, 0, 100));
  EXPECT_FALSE(point->ActiveSelf());
}

TEST_F(WeaponLaserTest, AWallFiveAwayScalesThePointAndTheTargetComesFirst) {
  auto wall = Engine::SceneObject::Create("wall");
  // The centre is at 5.5 and the box is 1 deep, so the near face is at 5.5 - 0.5 = 5.0, where the
  // beam must end.
  wall->transform().SetPosition({0, 0, 5.5f});
  wall->AddComponent<Engine::BoxCollider>().SetSize({10, 10, 1});
  Step(0.02);
  laser->UpdateLaser();
  EXPECT_TRUE(point->ActiveSelf());
  EXPECT_NEAR(point->transform().localPosition().z, 5.0f, 1e-3f);
  EXPECT_NEAR(point->transform().localScale().x, 0.145f, 1e-4f);
  EXPECT_NEAR(Line().GetPosition(1).z, 5.0f, 1e-3f);

  // Lies behind the wall at 5, so a line end at 20 shows that the target is used in place of the
  // hit.
  gun->Target = Vector3(0, 0, 20);
  laser->UpdateLaser();
  EXPECT_NEAR(Line().GetPosition(1).z, 20.0f, 1e-3f) << "the weapon's target before any hit";
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

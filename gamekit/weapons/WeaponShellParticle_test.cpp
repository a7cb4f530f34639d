#include "gamekit/weapons/WeaponShellParticle.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "gamekit/testing/WeaponFixture.h"
#include "gamekit/weapons/ShakeOnFire.h"
#include "gamekit/weapons/WeaponKick.h"
#include "input/shake/CameraShake.h"
#include "input/shake/CameraShakeParams.h"

namespace Tarvo::Framework::Weapons {
namespace {

class WeaponShellParticleTest : public Testing::WeaponFixture {};

TEST_F(WeaponShellParticleTest, ShellsAndCameraShakesFollowEveryShot) {
  Engine::SceneObject& shells = Child("shells");
  auto& particles = shells.AddComponent<Engine::ParticleSystem>();
  shells.AddComponent<WeaponShellParticle>().Weapon = Engine::Ref<Weapon>(*gun);
  shells.SetActive(true);
  auto& shake = gunObject->AddComponent<ShakeOnFire>();
  shake.Shake = std::make_shared<CameraShakeParams>();
  int shakes = 0;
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
  CameraShake::ShakeAll.Remove(token);
}

TEST_F(WeaponShellParticleTest, MissingWeaponsAreWarnedAboutAndLeaveTheComponentsIdle) {
  auto o = Engine::SceneObject::Create("loose");
  o->SetActive(false);
  o->AddComponent<Engine::ParticleSystem>();
  o->AddComponent<WeaponShellParticle>();
  o->AddComponent<WeaponKick>();
  o->SetActive(true);
  Step(0.02);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "unasigned weapon parameter"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "WeaponKick needs a Fading on its object"));
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

// The weapon presentation tests' fixture: a manual clock with a fixed step of
// 0.02 s and an inactive gun (tagged "Player", two projectiles); Shoot raises its
// shot event, Child makes an inactive child of the gun for a test's components.
#pragma once

#include <memory>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponProjectile.h"

namespace Tarvo::Framework::Weapons::Testing {

class WeaponFixture : public Framework::Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Time::SetFixedDeltaTime(0.02f);
    gunObject = Engine::SceneObject::Create("gun");
    gunObject->SetTag("Player");
    gunObject->SetActive(false);
    gun = &gunObject->AddComponent<Weapon>();
    gun->Projectiles = {std::make_shared<WeaponProjectile>(), std::make_shared<WeaponProjectile>()};
  }
  void Shoot() { gun->Shoot.Raise(gun.Get(), WeaponShootEventArgs(gun->SelectedProjectileIndex(), 1)); }
  // A child of the gun, inactive until the test has added its components.
  Engine::SceneObject& Child(const char* name) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name, gunObject.Get());
    o.SetActive(false);
    return o;
  }
  Engine::Ref<Engine::SceneObject> gunObject;
  Engine::Ref<Weapon> gun;
};

}  // namespace Tarvo::Framework::Weapons::Testing

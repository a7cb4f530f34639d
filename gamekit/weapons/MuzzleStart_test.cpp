/*
 * Checks that the start effect wakes with StartFire itself and goes out when its time is up.
 */
#include "gamekit/weapons/MuzzleStart.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "gamekit/testing/WeaponFixture.h"

namespace Tarvo::Framework::Weapons {
namespace {

class MuzzleStartTest : public Testing::WeaponFixture {};

TEST_F(MuzzleStartTest, AStartEffectShowsOncePerTriggerPull) {
  Engine::SceneObject& o = Child("start");
  auto& start = o.AddComponent<MuzzleStart>();
  start.Weapon = Engine::Ref<Weapon>(*gun);
  o.SetActive(true);
  gunObject->SetActive(true);
  Step(0.02);
  EXPECT_FALSE(o.ActiveSelf());
  gun->StartFire();
  EXPECT_TRUE(o.ActiveSelf());
  Step(0.5);
  EXPECT_TRUE(o.ActiveSelf());
  // 1.1 s in all since the trigger pull; the check at 0.5 s lies within the default life of 1 s.
  Step(0.6);
  EXPECT_FALSE(o.ActiveSelf()) << "after LifeTime 1 s";
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

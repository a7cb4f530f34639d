/*
 * Checks both ways a flash can end, by its timer and by the weapon ceasing fire, along with the
 * choice of particle by projectile index.
 */
#include "gamekit/weapons/MuzzleFlash.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "gamekit/testing/WeaponFixture.h"

namespace Tarvo::Framework::Weapons {
namespace {

class MuzzleFlashTest : public Testing::WeaponFixture {};

TEST_F(MuzzleFlashTest, AFlashShowsForItsLifeAfterEachShotScaledAndWithItsParticle) {
  int sparks = 0;
  Engine::Templates::Register("Spark", [&sparks](Engine::SceneObject&) { ++sparks; });
  Engine::SceneObject& o = Child("flash");
  auto& flash = o.AddComponent<MuzzleFlash>();
  flash.Weapon = Engine::Ref<Weapon>(*gun);
  // Index 0 is left empty on purpose and index 1 holds the spark, so the two shots below tell the
  // entries apart.
  flash.Particle = {Engine::Ref<Engine::SceneObject>(), Engine::Templates::Prototype("Spark")};
  o.SetActive(true);
  gunObject->SetActive(true);
  EXPECT_FALSE(o.ActiveSelf()) << "idle until a shot";
  // Later counts are compared with this one, so template builds during the setup do not matter.
  const int before = sparks;
  Shoot();
  EXPECT_TRUE(o.ActiveSelf());
  const float s = o.transform().localScale().x;
  EXPECT_GE(s, 0.9f);
  EXPECT_LE(s, 1.1f);
  EXPECT_EQ(sparks, before) << "projectile 0 has no particle";
  Step(0.1);
  EXPECT_TRUE(o.ActiveSelf());
  // 0.25 s after the shot in all, past the 0.2 s.
  Step(0.15);
  EXPECT_FALSE(o.ActiveSelf()) << "after LifeTime 0.2 s";

  gun->ChangeProjectile(1);
  // ChangeProjectile only records the index. One InternalUpdate starts the equip wait and a later
  // one ends it and switches, so more than one call is needed; five is the bound.
  for (int i = 0; i < 5 && gun->SelectedProjectileIndex() != 1; ++i) gun->InternalUpdate();
  Shoot();
  EXPECT_EQ(sparks, before + 1) << "the selected projectile's particle";
}

TEST_F(MuzzleFlashTest, AContinuousFlashStaysWhileTheWeaponFires) {
  Engine::SceneObject& o = Child("flame");
  auto& flash = o.AddComponent<MuzzleFlash>();
  flash.Weapon = Engine::Ref<Weapon>(*gun);
  flash.Continues = true;
  o.SetActive(true);
  gunObject->SetActive(true);
  Step(0.02);
  gun->StartFire();
  Shoot();
  // Five times the default LifeTime, so a running timer would have hidden the flame.
  Step(1.0);
  EXPECT_TRUE(o.ActiveSelf()) << "no life timer while firing";
  gun->ForceStopFire();
  Step(0.02);
  EXPECT_FALSE(o.ActiveSelf());
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

// Every numeric setting of this folder's weapons and modules that a scene or a save
// can set, fed the hostile values: frames stay short, poses and counts stay sane.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HostileValues.h"
#include "gamekit/game/modules/TimeToGoldConvertor.h"
#include "gamekit/weapons/Weapon.h"
#include "gamekit/weapons/WeaponProjectile.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Engine::SceneObject;
using Engine::Testing::HostileSetting;

// Fires without bullet templates: only the ammunition and the timing run.
class DryWeapon : public Weapon {
 protected:
  std::vector<Bullet*> ShootStraightLineBullets(int) override { return {}; }
};

// Each setter builds its own component on the object and writes the hostile value; Fire or the
// conversion loop then runs it.
class HostileSettingsTest : public Testing::ClockTest {
 protected:
  // Adds a weapon with a single projectile and returns that projectile, so a setter changes one
  // field and leaves the rest at their defaults. The weapon's list keeps it alive behind the
  // reference.
  static WeaponProjectile& Projectile(SceneObject& o) {
    auto& weapon = o.AddComponent<DryWeapon>();
    weapon.Projectiles = {std::make_shared<WeaponProjectile>()};
    return *weapon.Projectiles[0];
  }
  // Pulls the trigger, reloads and tops up, each frame under the watchdog.
  void Fire(SceneObject& o, const std::string& label) {
    auto* weapon = o.GetComponent<DryWeapon>();
    // The TimeToGoldConvertor settings add no weapon, so there is nothing to fire for them.
    if (weapon == nullptr) return;
    weapon->StartFire();
    Engine::Testing::StepWatched(*this, label + ", firing", 3, 0.5);
    weapon->StopFire();
    weapon->RequestReload();
    Engine::Testing::StepWatched(*this, label + ", reloading", 3, 0.5);
    // Tops up by the largest int: with even one round left, a plain sum would pass 2147483647 and
    // overflow, which the checks for negative counts are there to show.
    weapon->AddAmmo(0, std::numeric_limits<int>::max());
    const WeaponProjectile& p = *weapon->Projectiles[0];
    EXPECT_GE(p.ClipAmmo(), 0) << label;
    EXPECT_GE(p.Ammo(), 0) << label;
    // Asked for by isnan, as NaN never equals anything, itself included.
    EXPECT_FALSE(std::isnan(weapon->BusyProgress())) << label;
  }
};

TEST_F(HostileSettingsTest, FloatSettings) {
  const std::vector<HostileSetting<float>> settings = {
      {"WeaponProjectile.EquipTime", [](SceneObject& o, float v) { Projectile(o).EquipTime = v; }},
      {"WeaponProjectile.InitialSpeed", [](SceneObject& o, float v) { Projectile(o).InitialSpeed = v; }},
      {"WeaponProjectile.Range", [](SceneObject& o, float v) { Projectile(o).Range = v; }},
      {"WeaponProjectile.ReloadTime", [](SceneObject& o, float v) { Projectile(o).ReloadTime = v; }},
      {"WeaponProjectile.CompleteReloadTime", [](SceneObject& o, float v) { Projectile(o).CompleteReloadTime = v; }},
      {"WeaponProjectile.FireInterval", [](SceneObject& o, float v) { Projectile(o).FireInterval = v; }},
      {"WeaponProjectile.InstantHitDamage", [](SceneObject& o, float v) { Projectile(o).InstantHitDamage = v; }},
      {"WeaponProjectile.Accuracy", [](SceneObject& o, float v) { Projectile(o).Accuracy = v; }},
      {"Weapon.DamageFactor",
       [](SceneObject& o, float v) {
         // Called for its side effect: it adds the weapon that the next line looks up, and
         // DamageFactor sits on the weapon rather than on the projectile.
         Projectile(o);
         o.GetComponent<DryWeapon>()->DamageFactor = v;
       }},
      {"TimeToGoldConvertor.TimeFactor", [](SceneObject& o, float v) { o.AddComponent<Tarvo::Game::Modules::TimeToGoldConvertor>().TimeFactor = v; }},
      {"TimeToGoldConvertor.PowerFactor", [](SceneObject& o, float v) { o.AddComponent<Tarvo::Game::Modules::TimeToGoldConvertor>().PowerFactor = v; }},
  };
  // One action serves both kinds of row: Fire returns early without a weapon, and the conversion
  // runs only where a convertor was added.
  Engine::Testing::RunHostileSettings(*this, settings, [this](SceneObject& o, const std::string& label) {
    Fire(o, label);
    if (const auto* gold = o.GetComponent<Tarvo::Game::Modules::TimeToGoldConvertor>()) {
      // No time at all still has to give at least 1, and so does 1e30, which is far beyond the int
      // range; a NaN result would fail as well.
      for (const float d : {0.0f, 60.0f, 1e30f}) EXPECT_GE(gold->Convert(d), 1) << label;
    }
  });
}

TEST_F(HostileSettingsTest, IntSettings) {
  const std::vector<HostileSetting<int>> settings = {
      {"WeaponProjectile.ClipSize", [](SceneObject& o, int v) { Projectile(o).ClipSize = v; }},
      {"WeaponProjectile.MaxAmmo", [](SceneObject& o, int v) { Projectile(o).MaxAmmo = v; }},
      {"WeaponProjectile.DefaultAmmo", [](SceneObject& o, int v) { Projectile(o).DefaultAmmo = v; }},
      {"WeaponProjectile.Automatic", [](SceneObject& o, int v) { Projectile(o).Automatic = v; }},
  };
  // No row here adds a convertor, so firing is the whole exercise.
  Engine::Testing::RunHostileSettings(*this, settings, [this](SceneObject& o, const std::string& label) { Fire(o, label); });
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

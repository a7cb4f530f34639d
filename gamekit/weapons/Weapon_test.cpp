#include "gamekit/weapons/Weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "core/Global.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo::Framework::Weapons {
namespace {

std::vector<std::string>* gJournal = nullptr;

// A weapon whose launchers note each call.
class RecordingWeapon : public Weapon {
 protected:
  std::vector<Bullet*> ShootStraightLineBullets(int count) override {
    const long at = std::lround(Engine::Time::time() * 100);
    if (gJournal != nullptr) gJournal->push_back(std::to_string(at) + " launch " + std::to_string(count));
    return {};
  }
};

class WeaponTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Time::SetFixedDeltaTime(0.02f);
    gJournal = &journal;
  }
  void TearDown() override {
    gJournal = nullptr;
    Global::IsGamePaused = false;
    ClockTest::TearDown();
  }
  // A rifle (or the given projectiles) on a tagged object, created and started.
  RecordingWeapon& Make(std::vector<std::shared_ptr<WeaponProjectile>> projectiles = {std::make_shared<WeaponProjectile>()},
                        bool record = true) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("weapon");
    o.SetTag("Player");
    o.SetActive(false);
    auto& w = o.AddComponent<RecordingWeapon>();
    w.Projectiles = std::move(projectiles);
    o.SetActive(true);
    if (record) Record(w);
    Step(0.0);  // start hook
    return w;
  }
  static std::string At() { return std::to_string(static_cast<int>(std::lround(Engine::Time::time() * 100))); }
  void Record(Weapon& w) {
    w.FireStarted.Add([this](Weapon&) { journal.push_back(At() + " FireStarted"); });
    w.FireStoped.Add([this](Weapon&) { journal.push_back(At() + " FireStoped"); });
    w.Shoot.Add([this](Weapon*, const WeaponShootEventArgs& e) { journal.push_back(At() + " Shoot"); (void)e; });
    w.Empty.Add([this] { journal.push_back(At() + " Empty"); });
    w.Reload.Add([this](Weapon*, const WeaponReloadEventArgs& e) {
      journal.push_back(At() + (e.IsComplete() ? " Reload complete" : " Reload"));
    });
    w.ReloadCompleted.Add([this](Weapon*, const Engine::EventArgs&) { journal.push_back(At() + " ReloadCompleted"); });
    w.ReloadCancel.Add([this](Weapon*, const Engine::EventArgs&) { journal.push_back(At() + " ReloadCancel"); });
  }
  // Fixed steps of 0.02 s.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step(0.02);
  }
  int Count(const std::string& suffix) const {
    int n = 0;
    for (const auto& e : journal) n += e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0;
    return n;
  }
  std::vector<std::string> journal;
};

TEST_F(WeaponTest, AmmunitionAtCreation) {
  struct Case {
    int clipSize, maxAmmo, defaultAmmo;
    int clip, reserve;
  } cases[] = {
      {30, 270, 200, 30, 170},  // the defaults
      {30, 270, 10, 10, 0},
      {30, -5, 200, 0, 0},      // a negative cap is 0
      {-1, 270, 200, 0, 201},   // a negative clip size: an empty clip, never a negative reserve
      {30, 10, 200, 10, 0},     // a cap below the clip
  };
  for (const Case& c : cases) {
    auto p = std::make_shared<WeaponProjectile>();
    p->ClipSize = c.clipSize;
    p->MaxAmmo = c.maxAmmo;
    p->DefaultAmmo = c.defaultAmmo;
    Make({p}, false);
    EXPECT_EQ(p->ClipAmmo(), c.clip) << c.clipSize << "/" << c.maxAmmo << "/" << c.defaultAmmo;
    EXPECT_EQ(p->Ammo(), c.reserve) << c.clipSize << "/" << c.maxAmmo << "/" << c.defaultAmmo;
  }
}

TEST_F(WeaponTest, AutomaticRifleEmptiesReloadsAndFiresOn) {
  auto p = std::make_shared<WeaponProjectile>();
  p->FireInterval = 0.1f;
  RecordingWeapon& w = Make({p});
  w.StartFire();
  Steps(150);  // 3 s
  EXPECT_EQ(Count(" Shoot"), 30) << "ten a second";
  EXPECT_EQ(journal[1], "2 launch 1");
  EXPECT_EQ(journal[2], "2 Shoot");
  EXPECT_EQ(journal[journal.size() - 2], "292 Shoot") << "the 30th";
  EXPECT_EQ(journal[journal.size() - 1], "294 Reload complete") << "the step after";
  EXPECT_TRUE(w.IsFiring());
  journal.clear();
  Steps(61);
  EXPECT_EQ(journal, (std::vector<std::string>{"414 ReloadCompleted", "414 launch 1", "414 Shoot"}))
      << "firing resumes in the step the reload completes";
  EXPECT_EQ(p->ClipAmmo(), 29);
  EXPECT_EQ(p->Ammo(), 140);
}

TEST_F(WeaponTest, StartFireOnAnEmptyClipReloadsFirst) {
  auto p = std::make_shared<WeaponProjectile>();
  RecordingWeapon& w = Make({p});
  p->SetClipAmmo(0);
  w.StartFire();
  Steps(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"0 FireStarted", "2 FireStoped", "4 Reload complete"}));
  EXPECT_FALSE(w.IsFiring());
}

TEST_F(WeaponTest, BurstsRunToTheirEnd) {
  auto p = std::make_shared<WeaponProjectile>();
  p->Automatic = 3;
  p->FireInterval = 0.1f;
  RecordingWeapon& w = Make({p});
  w.StartFire();
  Steps(3);
  w.StopFire();  // mid-burst: not cut
  w.StartFire();  // ignored: still firing
  Steps(20);
  EXPECT_EQ(Count(" Shoot"), 3);
  EXPECT_EQ(journal.back(), "22 FireStoped") << "in the step of the third shot (2, 12, 22)";

  // Without AutoStopFire the burst ends silently and needs a release.
  journal.clear();
  w.AutoStopFire = false;
  w.StartFire();
  Steps(20);
  EXPECT_EQ(Count(" Shoot"), 3);
  EXPECT_EQ(Count(" FireStoped"), 0);
  w.StartFire();
  Steps(10);
  EXPECT_EQ(Count(" Shoot"), 3) << "ignored until StopFire";
  w.StopFire();
  w.StartFire();
  Steps(1);
  EXPECT_EQ(Count(" Shoot"), 4);
}

TEST_F(WeaponTest, ReloadAmounts) {
  struct Case {
    bool infinitClip;
    int clip, reserve;
  } cases[] = {{false, 15, 0}, {true, 30, 5}};
  for (const Case& c : cases) {
    auto p = std::make_shared<WeaponProjectile>();
    p->InfinitClip = c.infinitClip;
    RecordingWeapon& w = Make({p}, false);
    p->SetClipAmmo(10);
    p->SetAmmo(5);
    EXPECT_TRUE(w.RequestReload());
    Steps(60);
    EXPECT_EQ(p->ClipAmmo(), c.clip);
    EXPECT_EQ(p->Ammo(), c.reserve);
  }
}

TEST_F(WeaponTest, InfiniteAmmoAndNothingLeft) {
  auto endless = std::make_shared<WeaponProjectile>();
  endless->InfinitAmmo = true;
  RecordingWeapon& w = Make({endless});
  w.StartFire();
  Steps(100);
  EXPECT_EQ(endless->ClipAmmo(), 30);
  EXPECT_EQ(Count(" Reload"), 0);
  EXPECT_EQ(Count(" Shoot"), 100) << "FireInterval 0: one shot each fixed step";

  journal.clear();
  auto dry = std::make_shared<WeaponProjectile>();
  RecordingWeapon& v = Make({dry});
  dry->SetClipAmmo(0);
  dry->SetAmmo(0);
  v.StartFire();
  Steps(5);
  EXPECT_EQ(Count(" Empty"), 5) << "every step while firing";
  EXPECT_TRUE(v.IsFiring());
}

TEST_F(WeaponTest, CancelReloadBusyAndAPause) {
  auto p = std::make_shared<WeaponProjectile>();
  RecordingWeapon& w = Make({p});
  p->SetClipAmmo(10);
  w.CancelReload();  // out of Reloading: only the request
  EXPECT_TRUE(journal.empty());
  w.RequestReload();
  Steps(1);
  EXPECT_EQ(w.State(), WeaponState::Reloading);
  w.CancelReload();
  EXPECT_EQ(w.State(), WeaponState::Ready);
  EXPECT_EQ(p->ClipAmmo(), 10) << "no refill";
  EXPECT_EQ(journal.back(), "2 ReloadCancel");

  w.SetBusy(-1);
  w.SetBusy(std::numeric_limits<float>::quiet_NaN());
  Steps(1);
  EXPECT_EQ(w.State(), WeaponState::Ready);
  w.SetBusy(0.1f);
  Steps(1);
  EXPECT_EQ(w.State(), WeaponState::Busy);
  w.StartFire();
  EXPECT_FALSE(w.IsFiring()) << "busy";
  Steps(5);
  EXPECT_EQ(w.State(), WeaponState::Ready);

  // A pause spanning a reload: it ends in the first step after.
  w.RequestReload();
  Steps(1);
  Global::IsGamePaused = true;
  Steps(100);
  EXPECT_EQ(w.State(), WeaponState::Reloading);
  Global::IsGamePaused = false;
  Steps(1);
  EXPECT_EQ(w.State(), WeaponState::Ready);
  EXPECT_EQ(p->ClipAmmo(), 30);
}

TEST_F(WeaponTest, ProjectileChangeWaitsForTheRefillAndTellsTheOldIndex) {
  auto rifle = std::make_shared<WeaponProjectile>();
  rifle->FireInterval = 0.1f;
  rifle->EquipTime = 0.2f;
  auto grenade = std::make_shared<WeaponProjectile>();
  grenade->Name = "grenade";
  RecordingWeapon& w = Make({rifle, grenade, nullptr});
  int selectedDuringEvent = -1;
  w.ProjectileChanged.Add([&](Weapon* sender, const WeaponChangeProjectileEventArgs& e) {
    selectedDuringEvent = sender->SelectedProjectileIndex();
    journal.push_back(At() + " changed " + std::to_string(e.PreviousProjectileIndex()) + ">" + std::to_string(e.NewProjectileIndex()));
  });
  w.StartFire();
  Steps(1);  // a shot at 0.02: refill until 0.12
  w.ChangeProjectile(2);  // an empty entry: ignored
  w.ChangeProjectile(7);
  w.ChangeProjectile("grenade");
  w.StopFire();
  Steps(20);
  EXPECT_EQ(journal.back(), "32 changed 0>1") << "refill to 0.12, then 0.2 s of the outgoing equip time";
  EXPECT_EQ(selectedDuringEvent, 0);
  EXPECT_EQ(w.SelectedProjectileIndex(), 1);
}

TEST_F(WeaponTest, AddAmmoAndTheClipFraction) {
  auto p = std::make_shared<WeaponProjectile>();
  RecordingWeapon& w = Make({p}, false);
  p->SetAmmo(100);
  EXPECT_EQ(w.AddAmmo(0, 50), 50);
  EXPECT_EQ(p->Ammo(), 150);
  p->SetAmmo(240);
  EXPECT_EQ(w.AddAmmo(0, 50), 0) << "at the cap";
  EXPECT_EQ(w.AddAmmo(0, -5), 0);
  EXPECT_THROW(w.AddAmmo(3, 1), Engine::ArgumentOutOfRangeException);
  p->SetClipAmmo(15);
  EXPECT_FLOAT_EQ(p->NormalizedClipAmmo(), 0.5f);
  p->SetNormalizedClipAmmo(0.25f);
  EXPECT_EQ(p->ClipAmmo(), 7);
  p->SetNormalizedClipAmmo(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(p->ClipAmmo(), 0);
  p->ClipSize = 0;
  EXPECT_EQ(p->NormalizedClipAmmo(), 0.0f) << "not NaN";
}

TEST_F(WeaponTest, AmmoAtTheIntLimitsSaturates) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int maxAmmo, clip, ammo, amount;
    int added, ammoAfter;
  };
  const Case cases[] = {
      {270, 0, 0, kMax, 270, 270},
      {kMax, 10, 5, kMax, kMax - 15, kMax - 10},
      {kMax, 30, kMax, kMax, 0, kMax - 30},  // the reserve was clamped to the cap already
      {kMin, 0, 0, kMax, 0, 0},
      {kMin, 30, 10, 5, 0, 0},
  };
  for (const Case& c : cases) {
    auto p = std::make_shared<WeaponProjectile>();
    RecordingWeapon& w = Make({p}, false);
    p->MaxAmmo = c.maxAmmo;
    p->SetClipAmmo(c.clip);
    p->SetAmmo(c.ammo);
    EXPECT_EQ(w.AddAmmo(0, c.amount), c.added) << c.maxAmmo << " " << c.amount;
    EXPECT_EQ(p->Ammo(), c.ammoAfter) << c.maxAmmo << " " << c.amount;
  }
}

TEST_F(WeaponTest, FlameEmissionFollowsTheTrigger) {
  Engine::SceneObject& fx = *Engine::SceneObject::Create("flame");
  auto& particles = fx.AddComponent<Engine::ParticleSystem>();
  auto p = std::make_shared<WeaponProjectile>();
  p->Type = ProjectileType::Flame;
  p->FlameParticle = &particles;
  RecordingWeapon& w = Make({p});
  EXPECT_FALSE(particles.emission.enabled) << "off at start";
  w.StartFire();
  EXPECT_TRUE(particles.emission.enabled);
  Steps(3);
  EXPECT_EQ(Count(" launch 1"), 0) << "flames launch no bullets";
  w.StopFire();
  EXPECT_FALSE(particles.emission.enabled);
}

TEST_F(WeaponTest, CloneSharesReferencesAndCopiesCurveParams) {
  auto p = std::make_shared<WeaponProjectile>();
  Engine::SceneObject& muzzle = *Engine::SceneObject::Create("muzzle");
  p->SpawnPoint = &muzzle.transform();
  p->CurveParams.ThrowAngle = 30;
  auto copy = p->Clone();
  copy->CurveParams.ThrowAngle = 60;
  EXPECT_EQ(copy->SpawnPoint.Get(), &muzzle.transform());
  EXPECT_FLOAT_EQ(p->CurveParams.ThrowAngle, 30);
  EXPECT_NEAR(p->CurveParams.Sin2ThrowAngle(), std::sin(60 * 0.017453292f), 1e-6);
  EXPECT_NEAR(copy->CurveParams.TangentThrowAngle(), std::tan(60 * 0.017453292f), 1e-5);
}

TEST_F(WeaponTest, AWeaponWithoutProjectilesStaysIdle) {
  for (auto projectiles : {std::vector<std::shared_ptr<WeaponProjectile>>{}, std::vector<std::shared_ptr<WeaponProjectile>>{nullptr}}) {
    RecordingWeapon& w = Make(projectiles);
    w.StartFire();
    w.RequestReload();
    w.SetBusy(1);
    Steps(3);
    EXPECT_FALSE(w.HasAmmo());
    EXPECT_FALSE(w.CanFire());
    EXPECT_FALSE(w.IsFiring());
    EXPECT_EQ(w.ShootBullets(1).size(), 0u);
  }
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 2);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "A weapon must have at least one projectile."));
  EXPECT_TRUE(journal.empty());
}

TEST_F(WeaponTest, TriggerPulledAndReleasedEveryStep) {
  auto p = std::make_shared<WeaponProjectile>();
  RecordingWeapon& w = Make({p});
  for (int i = 0; i < 100; ++i) {
    w.StartFire();
    Steps(1);
    w.StopFire();
  }
  EXPECT_EQ(p->ClipAmmo() + p->Ammo() + Count(" Shoot"), 200) << "every round accounted for";
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons

// Weapon: a gun, launcher or flame thrower. It owns its projectile set-ups (one
// selected) with their clips and reserves, and runs a small state machine once per
// fixed step: ready, waiting between shots (Refill), reloading, switching
// projectile, busy. Owners drive it by requests (fire, reload, change, busy, add
// ammunition, target); everything else is told through events. The launchers are
// virtual and make no bullets here.
//
// A weapon without projectiles, or whose selected entry is empty, logs "A weapon
// must have at least one projectile." at creation and stays idle: its step and its
// requests do nothing, HasAmmo and CanFire are false.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gamekit/weapons/WeaponProjectile.h"

namespace Engine {
class Collider;
class SceneObject;
}  // namespace Engine

namespace Tarvo::Framework::Weapons {

class Bullet;
class WeaponSoundBase;

enum class WeaponState { Ready = 0, Refill = 1, Reloading = 2, ChangeProjectile = 3, Busy = 4 };

class WeaponShootEventArgs : public Engine::EventArgs {
 public:
  WeaponShootEventArgs(int projectile, int consumedAmmo) : _Projectile(projectile), _ConsumedAmmo(consumedAmmo) {}
  int Projectile() const { return _Projectile; }
  int ConsumedAmmo() const { return _ConsumedAmmo; }

 private:
  int _Projectile;
  int _ConsumedAmmo;
};

class WeaponReloadEventArgs : public Engine::EventArgs {
 public:
  explicit WeaponReloadEventArgs(bool isComplete) : _IsComplete(isComplete) {}
  bool IsComplete() const { return _IsComplete; }

 private:
  bool _IsComplete;
};

class WeaponChangeProjectileEventArgs : public Engine::EventArgs {
 public:
  WeaponChangeProjectileEventArgs(int previous, int next) : _Previous(previous), _New(next) {}
  int PreviousProjectileIndex() const { return _Previous; }
  int NewProjectileIndex() const { return _New; }

 private:
  int _Previous;
  int _New;
};

class Weapon : public DynamicBehaviour {
 public:
  HitSource Source = HitSource::None;
  std::vector<std::shared_ptr<WeaponProjectile>> Projectiles;
  bool CanThrow = false;
  bool AutoReload = true;
  bool AutoStopFire = true;
  bool IgnoreTimeScale = false;

  std::any UserData;
  WeaponState State() const { return _State; }
  bool IsFiring() const { return _IsFiring; }
  std::optional<Engine::Vector3> Target;
  float DamageFactor = 1.0f;
  bool ThrowCurveProjectilesOnTarget = true;
  bool ThrowCurveProjectiles = true;
  bool DirectBulletsToTarget = true;
  WeaponSoundBase* Sound() const { return _Sound.Get(); }
  Engine::Ref<Engine::SceneObject> Owner;

  int SelectedProjectileIndex() const { return _SelectedProjectileIndex; }
  // Empty when there is none (no projectiles, or an empty entry).
  WeaponProjectile* SelectedProjectile() const;
  float BusyProgress() const { return _BusyTW.Percent(); }

  virtual bool HasAmmo() const;
  virtual bool CanFire() const;
  virtual Engine::Vector3 SpawnPosition() const;
  virtual Engine::Vector3 SpawnDirection() const;
  virtual bool IsShootDelayed() const { return false; }

  Engine::Event<Weapon&> FireStarted;
  Engine::Event<Weapon&> FireStoped;
  Engine::Event<Weapon*, const WeaponShootEventArgs&> Shoot;
  Engine::Event<> Empty;
  Engine::Event<Weapon*, const WeaponReloadEventArgs&> Reload;
  Engine::Event<Weapon*, const Engine::EventArgs&> ReloadCompleted;
  Engine::Event<Weapon*, const Engine::EventArgs&> ReloadCancel;
  Engine::Event<Weapon*, const WeaponChangeProjectileEventArgs&> ProjectileChanged;

  virtual void StartFire();
  virtual void StopFire();
  void ForceStopFire();
  bool RequestReload();
  void CancelReload();
  void ChangeProjectile(int projectileIndex);
  void ChangeProjectile(const std::string& projectileName);
  // Negative and NaN times are 0.
  void SetBusy(float busyTime);
  virtual int ConsumeAmmo() { return 1; }
  // The growth of the total; an index the weapon lacks is an ArgumentOutOfRangeException,
  // a negative amount adds nothing.
  virtual int AddAmmo(int projectileIndex, int amount);
  void AddIgnoreCollider(Engine::Collider* collider);
  bool RemoveIgnoreCollider(Engine::Collider* collider);
  void ClearIgnoreColliders();
  // The live ones; none until the first AddIgnoreCollider.
  std::optional<std::vector<Engine::Collider*>> IgnoreColliders() const;
  Engine::Collider* OwnCollider() const { return _Collider.Get(); }
  std::vector<Bullet*> ShootBullets(int bulletCount);
  // The launch velocity that reaches `target` in timeToTarget seconds under gravity;
  // a time of 0 or less is an ArgumentOutOfRangeException.
  static Engine::Vector3 CalculateBestThrowSpeed(const Engine::Vector3& origin, const Engine::Vector3& target,
                                                 float timeToTarget);

  // The fixed step's work (tests and owners may run it directly).
  void InternalUpdate();

 protected:
  void Awake() override;
  void GetReferences() override;
  void Start() override;
  void FixedUpdate() override;

  virtual void OnFireStarted() { FireStarted.Raise(*this); }
  virtual void OnFireStoped() { FireStoped.Raise(*this); }
  virtual void OnShoot();
  virtual void OnEmpty() { Empty.Raise(); }
  virtual void PrepareBullet(Bullet* bullet);
  virtual void OnReload(bool isCompleteReload) { Reload.Raise(this, WeaponReloadEventArgs(isCompleteReload)); }
  virtual void OnReloadCompleted();
  virtual void OnReloadCancel() { ReloadCancel.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnProjectileChanged(int previousProjectileIndex, int newProjectileIndex) {
    ProjectileChanged.Raise(this, WeaponChangeProjectileEventArgs(previousProjectileIndex, newProjectileIndex));
  }
  // Each returns bulletCount entries; an entry is empty when the spawned object has no bullet.
  virtual std::vector<Bullet*> ShootCurveBullets(int bulletCount);
  virtual std::vector<Bullet*> ShootStraightLineBullets(int bulletCount);
  virtual std::vector<Bullet*> ShootRaycastBullets(int bulletCount);
  // Bullets do not collide with the weapon's own collider or its ignore list.
  void IgnoreBulletColliders(Engine::Collider* bulletCollider);

 private:
  void BeginWait(float seconds) { _BusyTW.Begin(seconds, IgnoreTimeScale); }
  // The common aim of the line and ray launchers: the rotation of one bullet.
  Engine::Quaternion AimOneBullet(const Engine::Vector3& base, Engine::Vector3& direction) const;
  Engine::Vector3 AimBase() const;
  Engine::SceneObject* SpawnAimed(const Engine::Vector3& base, Engine::Vector3& direction);
  void SetUpFlight(Bullet& bullet, const Engine::Vector3& direction) const;
  static bool SpreadThisOne(const WeaponProjectile& p);
  void SetFlame(WeaponProjectile& projectile, bool on);

  WeaponState _State = WeaponState::Ready;
  bool _IsFiring = false;
  Engine::Ref<WeaponSoundBase> _Sound;
  Engine::Ref<Engine::Collider> _Collider;
  std::optional<std::vector<Engine::Ref<Engine::Collider>>> _IgnoreColliders;
  int _SelectedProjectileIndex = 0;
  TimeWatch _BusyTW;
  bool _RequestReload = false;
  float _RequestBusy = 0.0f;
  int _SwitchProjectileIndex = 0;
  int _ShootCount = 0;
  bool _StopFireCommand = true;
};

}  // namespace Tarvo::Framework::Weapons

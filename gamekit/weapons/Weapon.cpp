/*
 * Runs a weapon as a state machine advanced once per fixed step. Reload, busy and switch calls
 * only record a request; InternalUpdate grants one when the current wait is over, and each wait
 * ends in Ready. A shot takes rounds from the clip, lets the launcher for the projectile's type
 * spawn and aim the bullets, completes each bullet and then raises Shoot. The launchers and their
 * helpers use the selected projectile without a null check, so they must be reached through
 * callers that have checked it.
 */
#include "gamekit/weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/components/EventManager.h"
#include "base/helpers/MathHelper.h"
#include "base/managers/CacheManager.h"
#include "core/Global.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Saturating.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "gamekit/dynamics/ExplosionParams.h"
#include "gamekit/weapons/Bullet.h"
#include "gamekit/weapons/WeaponDamageTrigger.h"
#include "gamekit/weapons/WeaponSound.h"

namespace Tarvo::Framework::Weapons {

// Null for an index outside the list and for an empty entry alike, so callers have one test for
// both.
WeaponProjectile* Weapon::SelectedProjectile() const {
  if (_SelectedProjectileIndex < 0 || _SelectedProjectileIndex >= static_cast<int>(Projectiles.size())) return nullptr;
  return Projectiles[static_cast<size_t>(_SelectedProjectileIndex)].get();
}

// Counts real rounds in clip and reserve; the infinite flags play no part here, unlike in CanFire.
bool Weapon::HasAmmo() const {
  const WeaponProjectile* p = SelectedProjectile();
  return p != nullptr && p->ClipAmmo() + p->Ammo() > 0;
}

bool Weapon::CanFire() const {
  const WeaponProjectile* p = SelectedProjectile();
  return p != nullptr && _State == WeaponState::Ready && (p->ClipAmmo() >= 1 || p->InfinitAmmo || p->InfinitClip);
}

// Without a projectile or spawn point the weapon's own transform serves, here and in
// SpawnDirection.
Engine::Vector3 Weapon::SpawnPosition() const {
  const WeaponProjectile* p = SelectedProjectile();
  const Engine::Transform* at = p != nullptr ? p->SpawnPoint.Get() : nullptr;
  return at != nullptr ? at->position() : transform().position();
}

Engine::Vector3 Weapon::SpawnDirection() const {
  const WeaponProjectile* p = SelectedProjectile();
  const Engine::Transform* at = p != nullptr ? p->SpawnPoint.Get() : nullptr;
  return at != nullptr ? at->forward() : transform().forward();
}

void Weapon::Awake() {
  DynamicBehaviour::Awake();
  if (Projectiles.empty()) Engine::Log::Error("A weapon must have at least one projectile.");
  for (const auto& p : Projectiles) {
    if (!p) continue;
    if (p->MaxAmmo < 0) p->MaxAmmo = 0;
    if (p->DefaultAmmo > p->MaxAmmo) p->DefaultAmmo = p->MaxAmmo;
    // Only a projectile with no reserve gets its default load. DefaultAmmo 30 with ClipSize 10
    // puts 20 in reserve and 10 in the clip. The clip is worked out from the reserve as stored, so
    // the two calls must keep this order.
    if (p->Ammo() == 0) {
      // Settings from the editor: the differences are taken wide.
      p->SetAmmo(Engine::Mathf::SaturateToInt(std::int64_t{p->DefaultAmmo} - p->ClipSize));
      p->SetClipAmmo(Engine::Mathf::SaturateToInt(std::int64_t{p->DefaultAmmo} - p->Ammo()));
    }
    if (!p->ExplosionParams) {
      // Parameters set on the projectile win over the component on the weapon.
      if (auto* own = gameObject().GetComponent<Dynamics::ExplosionParams>()) p->ExplosionParams = Engine::Ref<Dynamics::ExplosionParams>(*own);
    }
  }
  if (!Projectiles.empty() && SelectedProjectile() == nullptr) {
    Engine::Log::Error("A weapon must have at least one projectile.");
  }
}

void Weapon::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Collider = gameObject().GetComponent<Engine::Collider>();
  _Sound = gameObject().GetComponent<WeaponSoundBase>();
}

void Weapon::Start() {
  DynamicBehaviour::Start();
  if (gameObject().Tag().empty()) {
    Engine::Log::Warning("Weapon tag is not valid, may affect the treatment of bullet collision");
  }
  for (const auto& p : Projectiles) {
    // Flames start switched off, whatever the scene has set, until StartFire lights them.
    if (p) SetFlame(*p, false);
  }
}

void Weapon::SetFlame(WeaponProjectile& projectile, bool on) {
  if (Engine::ParticleSystem* flame = projectile.FlameParticle.Get()) flame->emission.enabled = on;
  WeaponDamageTrigger* trigger = projectile.FlameTrigger.Get();
  if (trigger == nullptr) return;
  // Settings are copied at each switching on, before the trigger is enabled, so changes made to
  // the projectile between bursts take effect with the next flame.
  if (on) {
    trigger->SpawnPoint = projectile.SpawnPoint;
    trigger->HitType = projectile.HitType;
    trigger->HitSource = Source;
    trigger->gameObject().SetTag(gameObject().Tag());
    trigger->Damage = projectile.InstantHitDamage;
    trigger->Interval = projectile.FireInterval;
    trigger->Mask = projectile.LayerMask;
  }
  trigger->SetEnabled(on);
}

void Weapon::FixedUpdate() {
  if (Global::IsGamePaused) return;
  InternalUpdate();
}

// Takes effect at once, but only from Ready: a pull during a reload, switch or refill is dropped
// and not remembered. The first shot comes with the next InternalUpdate.
void Weapon::StartFire() {
  WeaponProjectile* p = SelectedProjectile();
  if (p == nullptr || _State != WeaponState::Ready || _IsFiring) return;
  if (p->Automatic >= 1 && !_StopFireCommand) return;  // the trigger must be released first
  if (p->Type == ProjectileType::Flame) SetFlame(*p, true);
  _StopFireCommand = false;
  _IsFiring = true;
  _ShootCount = 0;
  OnFireStarted();
}

// The release is recorded even when nothing fires, because StartFire demands it before a new
// burst. With Automatic 3 and one shot fired, the call returns early while the clip has rounds,
// and InternalUpdate ends the burst after the third shot.
void Weapon::StopFire() {
  _StopFireCommand = true;
  if (!_IsFiring) return;
  WeaponProjectile* p = SelectedProjectile();
  if (p == nullptr) return;
  // A burst runs to its end.
  if (p->Automatic > 0 && _ShootCount < p->Automatic && p->ClipAmmo() > 0) return;
  _IsFiring = false;
  if (p->Type == ProjectileType::Flame) SetFlame(*p, false);
  OnFireStoped();
}

// Cuts a burst short, where StopFire would let it finish. When nothing fires it raises no event.
void Weapon::ForceStopFire() {
  if (!_IsFiring) return;
  _IsFiring = false;
  OnFireStoped();
}

// True means that a reload is pending, not that it has begun; InternalUpdate starts it. A full
// clip refuses, and so does an empty reserve unless one of the infinite flags is set.
bool Weapon::RequestReload() {
  WeaponProjectile* p = SelectedProjectile();
  if (p == nullptr) return false;
  if (_RequestReload) return true;
  if (p->ClipAmmo() >= p->ClipSize) {
    _RequestReload = false;
    return false;
  }
  if (p->Ammo() < 1 && !p->InfinitClip && !p->InfinitAmmo) return false;
  _RequestReload = true;
  return true;
}

// Drops both a pending request and a running reload. Rounds move only in OnReloadCompleted, so a
// cancelled reload leaves both counts as they were.
void Weapon::CancelReload() {
  _RequestReload = false;
  if (_State != WeaponState::Reloading) return;
  _State = WeaponState::Ready;
  _BusyTW.End();
  OnReloadCancel();
}

// Records the wish; the index changes once InternalUpdate has run the equip wait. An index out of
// range, the current one or an empty entry is ignored.
void Weapon::ChangeProjectile(int projectileIndex) {
  if (projectileIndex < 0 || projectileIndex >= static_cast<int>(Projectiles.size())) return;
  if (projectileIndex == _SelectedProjectileIndex || !Projectiles[static_cast<size_t>(projectileIndex)]) return;
  _SwitchProjectileIndex = projectileIndex;
}

void Weapon::ChangeProjectile(const std::string& projectileName) {
  for (size_t i = 0; i < Projectiles.size(); ++i) {
    // The first match wins, and an unknown name changes nothing.
    if (Projectiles[i] && Projectiles[i]->Name == projectileName) {
      ChangeProjectile(static_cast<int>(i));
      return;
    }
  }
}

// NaN is tested by itself because std::max(NaN, 0) returns NaN. A time of 0 or less withdraws a
// request not yet granted.
void Weapon::SetBusy(float busyTime) { _RequestBusy = std::isnan(busyTime) ? 0.0f : std::max(busyTime, 0.0f); }

// MaxAmmo caps clip and reserve together, and new rounds go to the reserve. With 10 in the clip,
// 15 in reserve and a cap of 30, adding 20 raises the reserve to 20 and returns 5. A bad index
// throws even when the amount is 0.
int Weapon::AddAmmo(int projectileIndex, int amount) {
  if (projectileIndex < 0 || projectileIndex >= static_cast<int>(Projectiles.size()) ||
      !Projectiles[static_cast<size_t>(projectileIndex)]) {
    throw Engine::ArgumentOutOfRangeException("projectileIndex " + std::to_string(projectileIndex) +
                                              " names no projectile of this weapon");
  }
  WeaponProjectile& p = *Projectiles[static_cast<size_t>(projectileIndex)];
  if (amount <= 0) return 0;
  // Wide: an amount or a cap near the int limits must not wrap.
  const std::int64_t total = std::int64_t{p.ClipAmmo()} + p.Ammo();
  if (total >= p.MaxAmmo) return 0;
  const std::int64_t target = std::clamp<std::int64_t>(total + amount, 0, p.MaxAmmo);
  p.SetAmmo(static_cast<int>(target - p.ClipAmmo()));
  // Measured from the stored counts, so the caller learns what was really added.
  return static_cast<int>(std::int64_t{p.ClipAmmo()} + p.Ammo() - total);
}

void Weapon::AddIgnoreCollider(Engine::Collider* collider) {
  if (collider == nullptr) return;
  // The list comes into being with the first collider; a collider already in it is not added
  // twice.
  if (!_IgnoreColliders) _IgnoreColliders.emplace();
  if (std::find(_IgnoreColliders->begin(), _IgnoreColliders->end(), collider) == _IgnoreColliders->end()) {
    _IgnoreColliders->push_back(collider);
  }
}

bool Weapon::RemoveIgnoreCollider(Engine::Collider* collider) {
  if (!_IgnoreColliders) return false;
  auto it = std::find(_IgnoreColliders->begin(), _IgnoreColliders->end(), collider);
  if (it == _IgnoreColliders->end()) return false;
  _IgnoreColliders->erase(it);
  return true;
}

// No value means that no collider was ever added; an empty vector means that the list exists but
// holds no live collider. Destroyed ones are left out of the result but stay in the list.
std::optional<std::vector<Engine::Collider*>> Weapon::IgnoreColliders() const {
  if (!_IgnoreColliders) return std::nullopt;
  std::vector<Engine::Collider*> live;
  for (const auto& c : *_IgnoreColliders) {
    if (Engine::Collider* collider = c.Get()) live.push_back(collider);
  }
  return live;
}

void Weapon::ClearIgnoreColliders() {
  // Empties the list without removing it, so IgnoreColliders then returns an empty vector and not
  // nullopt.
  if (_IgnoreColliders) _IgnoreColliders->clear();
}

// The result can hold null entries for spawns that gave no bullet; PrepareBullet skips them.
std::vector<Bullet*> Weapon::ShootBullets(int bulletCount) {
  WeaponProjectile* p = SelectedProjectile();
  if (p == nullptr) {
    Engine::Log::Warning("Invalid bullet to shoot");
    return {};
  }
  switch (p->Type) {
    case ProjectileType::StraightLine: return ShootStraightLineBullets(bulletCount);
    case ProjectileType::Raycast: return ShootRaycastBullets(bulletCount);
    case ProjectileType::Curve: return ShootCurveBullets(bulletCount);
    case ProjectileType::Flame: break;  // the flame trigger does the damage
  }
  return {};
}

void Weapon::OnShoot() {
  WeaponProjectile& p = *SelectedProjectile();
  const int n = ConsumeAmmo();
  // Taken before the bullets spawn, so Shoot handlers already see the reduced clip. The inner max
  // keeps the upper bound from falling below 0 with a negative ClipSize, for which std::clamp
  // would be undefined.
  if (!p.InfinitAmmo) p.SetClipAmmo(std::clamp(p.ClipAmmo() - n, 0, std::max(0, p.ClipSize)));
  for (Bullet* bullet : ShootBullets(n)) PrepareBullet(bullet);
  Shoot.Raise(this, WeaponShootEventArgs(_SelectedProjectileIndex, n));
}

void Weapon::OnReloadCompleted() {
  WeaponProjectile& p = *SelectedProjectile();
  // With ClipSize 10, 3 in the clip and 5 in reserve, the need of 7 is cut to 5: the reserve drops
  // to 0 and the clip holds 8. With InfinitClip the clip is filled and the reserve left untouched.
  int need = p.ClipSize - p.ClipAmmo();
  if (!p.InfinitClip) {
    need = std::min(need, p.Ammo());
    p.SetAmmo(p.Ammo() - need);
  }
  p.SetClipAmmo(p.ClipAmmo() + need);
  ReloadCompleted.Raise(this, Engine::EventArgs::Empty);
}

// Each call first closes a finished wait and can then, in the same call, start the next action.
// While a wait still runs, requests simply stay recorded. The order of the tests below is the
// priority between them.
void Weapon::InternalUpdate() {
  WeaponProjectile* p = SelectedProjectile();
  if (p == nullptr) return;  // logged at creation; nothing to run

  // 1. A wait that ended.
  if (_BusyTW.IsEnabled() && _BusyTW.IsOver()) {
    _BusyTW.End();
    if (_State == WeaponState::ChangeProjectile) {
      // Called before the index moves, so SelectedProjectile still gives the old projectile during
      // the call.
      OnProjectileChanged(_SelectedProjectileIndex, _SwitchProjectileIndex);
      _SelectedProjectileIndex = _SwitchProjectileIndex;
      // Read again because everything below must work with the new projectile.
      p = SelectedProjectile();
      if (p == nullptr) return;
    } else if (_State == WeaponState::Reloading) {
      OnReloadCompleted();
    }
    // Set after the completion events: a ReloadCompleted handler still finds the weapon Reloading,
    // and a StartFire from there is refused.
    _State = WeaponState::Ready;
  } else if (_State != WeaponState::Ready) {
    return;
  }

  // 2. Reload.
  if (_RequestReload && (p->Ammo() > 0 || p->InfinitClip || p->InfinitAmmo)) {
    const bool empty = p->ClipAmmo() <= 0;
    // An empty clip takes CompleteReloadTime, a partly filled one ReloadTime.
    BeginWait(empty ? p->CompleteReloadTime : p->ReloadTime);
    // The request is cleared and the state set before OnReload, so that a CancelReload made during
    // that call finds a reload to cancel.
    _RequestReload = false;
    _State = WeaponState::Reloading;
    OnReload(empty);
    return;
  }

  // 3. Busy, 4. switch, 5. fire, 6. idle.
  if (_RequestBusy > 0) {
    BeginWait(_RequestBusy);
    _RequestBusy = 0;
    _State = WeaponState::Busy;
  } else if (_SwitchProjectileIndex != _SelectedProjectileIndex) {
    // The wait uses the EquipTime of the projectile being put away, as the index changes only when
    // the wait ends.
    BeginWait(p->EquipTime);
    _State = WeaponState::ChangeProjectile;
  } else if (_IsFiring) {
    if (p->ClipAmmo() < 0) p->SetClipAmmo(0);
    // With AutoReload an accepted reload ends the firing; without reserve OnEmpty is called and
    // the trigger stays held. Without AutoReload the firing stops first. StopFire cannot be held
    // back by a burst here, since that needs rounds in the clip.
    if (p->ClipAmmo() == 0) {
      if (AutoReload) {
        if (RequestReload()) {
          StopFire();
        } else {
          OnEmpty();
        }
      } else {
        StopFire();
        OnEmpty();
      }
      return;
    }
    if (!IsShootDelayed()) OnShoot();
    // Read after OnShoot, so it sees the clip that the shot left. The last round starts no refill
    // wait: the weapon stays Ready and, with AutoReload, the next update can begin the reload.
    if (p->ClipAmmo() > 0) {
      BeginWait(p->FireInterval);
      _State = WeaponState::Refill;
    } else if (AutoReload) {
      RequestReload();
      _ShootCount = 0;
    }
    // Counted before the test below: StopFire compares the same counter and would otherwise take
    // the burst as unfinished. With Automatic 3 the third pass ends it.
    ++_ShootCount;
    if (p->Automatic > 0 && _ShootCount >= p->Automatic) {
      // StopFire also records a release, so the next StartFire is accepted at once. Without
      // AutoStopFire the caller has to call StopFire before a new burst.
      if (AutoStopFire) StopFire();
      _IsFiring = false;
    }
  } else if (AutoReload && p->ClipAmmo() == 0 && !_RequestReload) {
    RequestReload();
    _ShootCount = 0;
  }
}

// ---- The launchers: how the bullets of one shot are spawned and aimed. ----

namespace {

// The smallest positive normal float, used in place of a zero distance or an unusable speed.
constexpr float kTiny = std::numeric_limits<float>::min();

// A vector too short to have a reliable direction becomes zero instead of being divided by almost
// nothing.
Engine::Vector3 NormalizedOrZero(const Engine::Vector3& v) { return v.magnitude() > 1e-5f ? v.normalized() : Engine::Vector3::zero; }

bool Usable(const Engine::Collider* c) { return c != nullptr && c->enabled() && c->gameObject().ActiveInHierarchy(); }

}  // namespace

// Accuracy is the threshold: at 0.8 a draw of 0.9 spreads the round and a draw of 0.5 leaves it
// straight.
bool Weapon::SpreadThisOne(const WeaponProjectile& p) {
  // Below 0.02 every round spreads, without a draw.
  return p.Accuracy < 0.02f || Engine::Random::value() > p.Accuracy;
}

Engine::Quaternion Weapon::AimOneBullet(const Engine::Vector3& base, Engine::Vector3& direction) const {
  const WeaponProjectile& p = *SelectedProjectile();
  if (SpreadThisOne(p)) {
    const float sx = Engine::Random::Range(-p.Spread.x, p.Spread.x);
    const float sy = Engine::Random::Range(-p.Spread.y, p.Spread.y);
    const Engine::Vector3 turned = Engine::Quaternion::Euler(sx, sy, 0) * base;
    const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(turned);
    direction = (rotation * Engine::Vector3::forward).normalized();
    return rotation;
  }
  direction = base;
  return Engine::Quaternion::LookRotation(base);
}

// Keeps a bullet from hitting the weapon that fires it or anything on the ignore list. The
// weapon's own collider counts only when it has a rigidbody; the list applies either way.
void Weapon::IgnoreBulletColliders(Engine::Collider* bulletCollider) {
  if (!Usable(bulletCollider)) return;
  Engine::Collider* own = _Collider.Get();
  if (Rigidbody() != nullptr && Usable(own)) Engine::Physics::IgnoreCollision(*own, *bulletCollider);
  if (!_IgnoreColliders) return;
  for (const auto& ref : *_IgnoreColliders) {
    Engine::Collider* c = ref.Get();
    if (Usable(c)) Engine::Physics::IgnoreCollision(*c, *bulletCollider);
  }
}

Engine::Vector3 Weapon::AimBase() const {
  // The target is used only when one is set and DirectBulletsToTarget is on. A target at the spawn
  // position itself gives the zero vector.
  return DirectBulletsToTarget && Target ? NormalizedOrZero(*Target - SpawnPosition()) : SpawnDirection();
}

Engine::SceneObject* Weapon::SpawnAimed(const Engine::Vector3& base, Engine::Vector3& direction) {
  const Engine::Quaternion rotation = AimOneBullet(base, direction);
  return Managers::CacheManager::Spawn(SelectedProjectile()->BulletPrefab, SpawnPosition(), rotation, true);
}

// Must run before a launcher reads the bullet's damage, because DamageFactor is applied here.
void Weapon::SetUpFlight(Bullet& bullet, const Engine::Vector3& direction) const {
  const WeaponProjectile& p = *SelectedProjectile();
  bullet.SetDamage(p.InstantHitDamage * DamageFactor);
  bullet.Direction = direction;
  bullet.Range = p.Range;
  bullet.Speed = p.InitialSpeed;
}

std::vector<Bullet*> Weapon::ShootStraightLineBullets(int bulletCount) {
  const WeaponProjectile& p = *SelectedProjectile();
  const Engine::Vector3 base = AimBase();
  std::vector<Bullet*> bullets;
  for (int i = 0; i < bulletCount; ++i) {
    Engine::Vector3 direction;
    Engine::SceneObject* obj = SpawnAimed(base, direction);
    Bullet* bullet = obj != nullptr ? obj->GetComponent<Bullet>() : nullptr;
    // Added even when null, so the result has one entry per round.
    bullets.push_back(bullet);
    if (bullet == nullptr) continue;
    SetUpFlight(*bullet, direction);
    auto* body = obj->GetComponent<Engine::Rigidbody>();
    // Without a body that forces can move, the bullet keeps only the direction and speed set
    // above.
    if (body == nullptr || body->isKinematic()) continue;
    IgnoreBulletColliders(obj->GetComponent<Engine::Collider>());
    float speed = p.InitialSpeed;
    // Makes up for slowed time: a speed of 20 at a time scale of 0.5 becomes 40. The threshold
    // avoids dividing by a stopped clock.
    if (IgnoreTimeScale && Engine::Time::timeScale() > 0.001f) speed /= Engine::Time::timeScale();
    // A pooled bullet may still carry the velocity of its last flight, which would add to the new
    // one.
    body->SetVelocity(Engine::Vector3::zero);
    // An impulse is divided by the body's mass, a velocity change is not; bodies under gravity get
    // the first, the others exactly this speed.
    body->AddForce(direction * speed, body->useGravity() ? Engine::ForceMode::Impulse : Engine::ForceMode::VelocityChange);
  }
  return bullets;
}

std::vector<Bullet*> Weapon::ShootRaycastBullets(int bulletCount) {
  const WeaponProjectile& p = *SelectedProjectile();
  const Engine::Vector3 base = AimBase();
  std::vector<Bullet*> bullets;
  for (int i = 0; i < bulletCount; ++i) {
    Engine::Vector3 direction;
    Engine::SceneObject* obj = SpawnAimed(base, direction);
    auto* bullet = obj != nullptr ? obj->GetComponent<StraightLineBullet>() : nullptr;
    bullets.push_back(bullet);
    if (bullet == nullptr) continue;
    // Clears what an earlier use of a pooled bullet may have left, since a miss below sets no
    // destination.
    bullet->RaycastDestination.reset();
    SetUpFlight(*bullet, direction);
    bullet->LayerMask = p.LayerMask;
    // With HitAtSpawn the hit is settled now by a ray; the bullet's range is then shortened to the
    // hit distance, so its flight matches the result.
    if (!p.HitAtSpawn) continue;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(Engine::Ray(SpawnPosition(), direction), hit, p.Range, p.LayerMask)) continue;
    bullet->Range = hit.distance;
    bullet->RaycastDestination = hit.point;
    Engine::Collider* other = hit.collider.Get();
    EventManager* events = other != nullptr ? other->gameObject().GetComponent<EventManager>() : nullptr;
    // Only an object with an EventManager is told of the hit; the bullet keeps its destination in
    // any case.
    if (events == nullptr) continue;
    const auto type = static_cast<HitType>(static_cast<int>(p.HitType) | static_cast<int>(HitType::Bullet) |
                                           static_cast<int>(HitType::Raycast));
    RaycastHitEventArgs args(Owner, Engine::Ref<Weapon>(*this), type, Source, {});
    // Taken from the bullet, so it includes the DamageFactor applied in SetUpFlight.
    args.SetDamage(bullet->Damage());
    args.SetTag(gameObject().Tag());
    args.SetNormal(hit.normal);
    args.SetPoint(hit.point);
    args.SetRaycastHit(hit);
    args.SetAffectedCollider(Engine::Ref<Engine::Component>(*other));
    args.CauseParticle = bullet->CauseParticle;
    args.SetPain(p.Pain);
    args.SetUserData(UserData);
    events->RaiseHit(this, args);
  }
  return bullets;
}

std::vector<Bullet*> Weapon::ShootCurveBullets(int bulletCount) {
  WeaponProjectile& p = *SelectedProjectile();
  CurveProjectileParams& curve = p.CurveParams;
  // Only how the projectile is turned when it appears; the launch direction is worked out
  // separately below.
  Engine::Quaternion spawnRotation = Engine::Quaternion::identity;
  switch (curve.InitialRotation) {
    case InitialCurveProjectileRotation::Identity: break;
    case InitialCurveProjectileRotation::Forward:
      spawnRotation = Engine::Quaternion::LookRotation(SpawnDirection(), transform().up());
      break;
    case InitialCurveProjectileRotation::AbsoluteCustom: spawnRotation = curve.Rotation; break;
    case InitialCurveProjectileRotation::RelativeCustom: spawnRotation = transform().rotation() * curve.Rotation; break;
  }
  const float g = Engine::Physics::gravity().magnitude();
  std::vector<Bullet*> bullets;
  for (int i = 0; i < bulletCount; ++i) {
    Engine::SceneObject* obj = Managers::CacheManager::Spawn(p.BulletPrefab, SpawnPosition(), spawnRotation, true);
    Bullet* bullet = obj != nullptr ? obj->GetComponent<Bullet>() : nullptr;
    bullets.push_back(bullet);
    if (obj == nullptr) continue;
    if (bullet != nullptr) SetUpFlight(*bullet, SpawnDirection());
    auto* body = obj->GetComponent<Engine::Rigidbody>();
    if (body == nullptr) continue;  // the bullet keeps the values above
    IgnoreBulletColliders(obj->GetComponent<Engine::Collider>());
    // Without a target to throw at, the projectile leaves with InitialSpeed along the horizontal
    // heading of the spawn direction.
    float v = p.InitialSpeed;
    const Engine::Vector3 spawnDirection = SpawnDirection();
    Engine::Vector3 aim(spawnDirection.x, 0, spawnDirection.z);
    if (ThrowCurveProjectilesOnTarget && Target) {
      Engine::Vector3 t = *Target;
      if (SpreadThisOne(p)) {
        t.x += Engine::Random::Range(-p.Spread.x, p.Spread.x);
        t.z += Engine::Random::Range(-p.Spread.y, p.Spread.y);
      }
      const Engine::Vector3 d = t - SpawnPosition();
      float hd = MathHelper::HorizontalMagnitude(d);
      if (hd > p.Range) hd = p.Range;
      // Written as a negation so that NaN is caught as well as zero.
      if (!(hd >= kTiny)) hd = kTiny;
      float range = hd;
      // The height difference is turned into extra flat distance, and height above 5 is added once
      // more. At 45 degrees the tangent is 1, so a target 10 away and 2 up counts as 12, and one 7
      // up as 10 + 7 + 2 = 19.
      const float tangent = curve.TangentThrowAngle();
      if (tangent != 0) range += d.y / tangent;
      if (d.y > 5) range += d.y - 5;
      // The flat range formula R = v² sin(2a) / g, solved for v. For 10 units at 45 degrees with g
      // = 9.81 it gives about 9.9.
      v = std::sqrt(range * g / curve.Sin2ThrowAngle());
      aim = NormalizedOrZero(Engine::Vector3(d.x, hd * tangent, d.z));
    }
    // Only the heading comes from aim; the elevation is ThrowAngle. The angle is negated because a
    // positive turn about x points downwards.
    const float heading = MathHelper::HorizontalAngle(aim);
    const Engine::Vector3 launch = Engine::Quaternion::Euler(-curve.ThrowAngle, heading, 0) * Engine::Vector3::forward;
    // An angle of 0 (infinite speed) or a target out of reach (NaN): the smallest speed.
    if (!std::isfinite(v)) v = kTiny;
    if (ThrowCurveProjectiles) {
      // As an impulse, v is the launch speed for a body of mass 1; a heavier body leaves more
      // slowly.
      body->AddForce(launch * v, Engine::ForceMode::Impulse);
      if (curve.Torque > 0) body->AddRelativeTorque(launch * curve.Torque, Engine::ForceMode::Force);
    }
    // Replaces the values from SetUpFlight with the real launch, also when ThrowCurveProjectiles
    // is off and no force was applied.
    if (bullet != nullptr) {
      bullet->Direction = launch;
      bullet->Speed = v;
    }
  }
  return bullets;
}

// Gives a launched bullet what does not depend on the launcher: who fired it, at what and with
// which effects. It runs before the Shoot event, so handlers meet finished bullets.
void Weapon::PrepareBullet(Bullet* bullet) {
  if (bullet == nullptr) return;
  const WeaponProjectile& p = *SelectedProjectile();
  if (p.InheritWeaponTag) bullet->gameObject().SetTag(gameObject().Tag());
  bullet->ExplosionParams = p.ExplosionParams;
  bullet->Shooter = Engine::Ref<Weapon>(*this);
  bullet->Source = Source;
  bullet->Target = Target;
  bullet->StartJourney();
  // Adds the projectile's flags to those the bullet already has instead of replacing them.
  bullet->Type = static_cast<HitType>(static_cast<int>(bullet->Type) | static_cast<int>(p.HitType));
  bullet->Pain = p.Pain;
  bullet->gameObject().SetActive(true);
  bullet->UserData = UserData;
}

// Gives the starting velocity that reaches the target after exactly timeToTarget under gravity.
// The horizontal part is distance over time; the vertical part adds g·t/2 to make up for the fall.
// A level target 10 away in 2 s with g = 9.81 needs 5 forward and 9.81 up.
Engine::Vector3 Weapon::CalculateBestThrowSpeed(const Engine::Vector3& origin, const Engine::Vector3& target,
                                                float timeToTarget) {
  // The negated test also rejects NaN, which would pass a plain check for 0 or less.
  if (!(timeToTarget > 0)) throw Engine::ArgumentOutOfRangeException("timeToTarget must be above 0");
  const Engine::Vector3 d = target - origin;
  const Engine::Vector3 h(d.x, 0, d.z);
  const float g = Engine::Physics::gravity().magnitude();
  const Engine::Vector3 horizontal = NormalizedOrZero(h) * (h.magnitude() / timeToTarget);
  return Engine::Vector3(horizontal.x, d.y / timeToTarget + 0.5f * g * timeToTarget, horizontal.z);
}

}  // namespace Tarvo::Framework::Weapons

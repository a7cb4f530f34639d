// The weapon's launchers: how the bullets of one shot are spawned and aimed.
#include <cmath>
#include <limits>

#include "base/components/EventManager.h"
#include "base/helpers/MathHelper.h"
#include "base/managers/CacheManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "gamekit/weapons/Bullet.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {
namespace {

constexpr float kTiny = std::numeric_limits<float>::min();

Engine::Vector3 NormalizedOrZero(const Engine::Vector3& v) { return v.magnitude() > 1e-5f ? v.normalized() : Engine::Vector3::zero; }

bool Usable(const Engine::Collider* c) { return c != nullptr && c->enabled() && c->gameObject().ActiveInHierarchy(); }

}  // namespace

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
  return DirectBulletsToTarget && Target ? NormalizedOrZero(*Target - SpawnPosition()) : SpawnDirection();
}

Engine::SceneObject* Weapon::SpawnAimed(const Engine::Vector3& base, Engine::Vector3& direction) {
  const Engine::Quaternion rotation = AimOneBullet(base, direction);
  return Managers::CacheManager::Spawn(SelectedProjectile()->BulletPrefab, SpawnPosition(), rotation, true);
}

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
    bullets.push_back(bullet);
    if (bullet == nullptr) continue;
    SetUpFlight(*bullet, direction);
    auto* body = obj->GetComponent<Engine::Rigidbody>();
    if (body == nullptr || body->isKinematic()) continue;
    IgnoreBulletColliders(obj->GetComponent<Engine::Collider>());
    float speed = p.InitialSpeed;
    if (IgnoreTimeScale && Engine::Time::timeScale() > 0.001f) speed /= Engine::Time::timeScale();
    body->SetVelocity(Engine::Vector3::zero);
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
    bullet->RaycastDestination.reset();
    SetUpFlight(*bullet, direction);
    bullet->LayerMask = p.LayerMask;
    if (!p.HitAtSpawn) continue;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(Engine::Ray(SpawnPosition(), direction), hit, p.Range, p.LayerMask)) continue;
    bullet->Range = hit.distance;
    bullet->RaycastDestination = hit.point;
    Engine::Collider* other = hit.collider.Get();
    EventManager* events = other != nullptr ? other->gameObject().GetComponent<EventManager>() : nullptr;
    if (events == nullptr) continue;
    const auto type = static_cast<HitType>(static_cast<int>(p.HitType) | static_cast<int>(HitType::Bullet) |
                                           static_cast<int>(HitType::Raycast));
    RaycastHitEventArgs args(Owner, Engine::Ref<Weapon>(*this), type, Source, {});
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
      if (!(hd >= kTiny)) hd = kTiny;
      float range = hd;
      const float tangent = curve.TangentThrowAngle();
      if (tangent != 0) range += d.y / tangent;
      if (d.y > 5) range += d.y - 5;
      v = std::sqrt(range * g / curve.Sin2ThrowAngle());
      aim = NormalizedOrZero(Engine::Vector3(d.x, hd * tangent, d.z));
    }
    const float heading = MathHelper::HorizontalAngle(aim);
    const Engine::Vector3 launch = Engine::Quaternion::Euler(-curve.ThrowAngle, heading, 0) * Engine::Vector3::forward;
    // An angle of 0 (infinite speed) or a target out of reach (NaN): the smallest speed.
    if (!std::isfinite(v)) v = kTiny;
    if (ThrowCurveProjectiles) {
      body->AddForce(launch * v, Engine::ForceMode::Impulse);
      if (curve.Torque > 0) body->AddRelativeTorque(launch * curve.Torque, Engine::ForceMode::Force);
    }
    if (bullet != nullptr) {
      bullet->Direction = launch;
      bullet->Speed = v;
    }
  }
  return bullets;
}

void Weapon::PrepareBullet(Bullet* bullet) {
  if (bullet == nullptr) return;
  const WeaponProjectile& p = *SelectedProjectile();
  if (p.InheritWeaponTag) bullet->gameObject().SetTag(gameObject().Tag());
  bullet->ExplosionParams = p.ExplosionParams;
  bullet->Shooter = Engine::Ref<Weapon>(*this);
  bullet->Source = Source;
  bullet->Target = Target;
  bullet->StartJourney();
  bullet->Type = static_cast<HitType>(static_cast<int>(bullet->Type) | static_cast<int>(p.HitType));
  bullet->Pain = p.Pain;
  bullet->gameObject().SetActive(true);
  bullet->UserData = UserData;
}

Engine::Vector3 Weapon::CalculateBestThrowSpeed(const Engine::Vector3& origin, const Engine::Vector3& target,
                                                float timeToTarget) {
  if (!(timeToTarget > 0)) throw Engine::ArgumentOutOfRangeException("timeToTarget must be above 0");
  const Engine::Vector3 d = target - origin;
  const Engine::Vector3 h(d.x, 0, d.z);
  const float g = Engine::Physics::gravity().magnitude();
  const Engine::Vector3 horizontal = NormalizedOrZero(h) * (h.magnitude() / timeToTarget);
  return Engine::Vector3(horizontal.x, d.y / timeToTarget + 0.5f * g * timeToTarget, horizontal.z);
}

}  // namespace Tarvo::Framework::Weapons

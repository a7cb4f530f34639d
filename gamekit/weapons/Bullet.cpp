/*
 * Flies bullets, reports what they hit and ends each flight through OnDie. StartJourney resets a
 * bullet and derives its launch values, so Direction, Speed and Gravity must be set before it. On
 * each frame AutoTargetBullet steers first, StraightLineBullet moves, the base checks the
 * lifetime, and RaycastBullet then searches the stretch just covered. Physics callbacks and that
 * ray raise a hit on the target's EventManager before calling OnDie, which clears the shooter,
 * damage and target; these must be supplied again before another flight.
 */
#include "gamekit/weapons/Bullet.h"

#include <cmath>
#include <limits>

#include "base/components/EventManager.h"
#include "base/managers/CacheLifeTime.h"
#include "base/managers/CacheManager.h"
#include "core/Global.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "gamekit/dynamics/Explosion.h"
#include "gamekit/dynamics/ExplosionParams.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {

// --- Bullet --------------------------------------------------------------------------

void Bullet::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Collider = gameObject().GetComponent<Engine::Collider>();
}

void Bullet::Start() {
  DynamicBehaviour::Start();
  // Adds the Bullet flag to whatever flags were configured; repeating it changes nothing.
  Type = static_cast<HitType>(static_cast<int>(Type) | static_cast<int>(HitType::Bullet));
}

// Replaces the running countdown with a new one from now, and also starts one for a bullet whose
// LifeTime started none.
void Bullet::RescheduleLifeTime(float lifeTime) { _LifeTimeTW.Begin(lifeTime, RealTime); }

void Bullet::StartJourney() {
  // With a LifeTime of zero or less no countdown starts here, and the flight ends by a hit or, in
  // the derived bullets, by range.
  if (LifeTime > 0) _LifeTimeTW.Begin(LifeTime, RealTime);
  SetEnabled(true);
  LastCollider = {};
  _IsDead = false;
  Engine::Transform* at = TrailPosition.Get();
  if (Trail && at != nullptr) {
    Engine::SceneObject* trail = Managers::CacheManager::Spawn(Trail, at->position(), at->rotation(), true);
    _TrailInstance = trail != nullptr ? Engine::Ref<Engine::SceneObject>(*trail) : Engine::Ref<Engine::SceneObject>();
    if (trail != nullptr) {
      auto* life = trail->GetComponent<Managers::CacheLifeTime>();
      // The trail's own lifetime must not run out while it is attached; OnDie enables it again
      // once the trail is released.
      if (life != nullptr) life->SetEnabled(false);
      _TrailLifTime = life != nullptr ? Engine::Ref<Managers::CacheLifeTime>(*life) : Engine::Ref<Managers::CacheLifeTime>();
      trail->SetParent(&at->gameObject(), true);
      auto* particles = trail->GetComponent<Engine::ParticleSystem>();
      _Particle = particles != nullptr ? Engine::Ref<Engine::ParticleSystem>(*particles) : Engine::Ref<Engine::ParticleSystem>();
      if (particles != nullptr) {
        // A trail from the cache can still hold particles of an earlier flight, and OnDie left its
        // emission off.
        particles->Clear();
        particles->emission.enabled = true;
      }
    }
  } else {
    // OnDie does not clear _TrailInstance, so a flight without a trail must, or its death would
    // detach the trail of an earlier flight.
    _TrailInstance = {};
    _TrailLifTime = {};
    _Particle = {};
  }
}

void Bullet::Update() {
  if (_LifeTimeTW.IsEnabledAndOver()) {
    _LifeTimeTW.End();
    OnDie(nullptr);
  }
  DynamicBehaviour::Update();
}

// Objects with the shooter's tag are passed over: a gun tagged "Player" does not hit another
// "Player" object. Without a shooter only the trigger rule applies.
bool Bullet::IsCollisionAccepted(const Engine::Collider& other) const {
  if (IgnoreTriggers && other.isTrigger()) return false;
  const Weapon* shooter = Shooter.Get();
  if (shooter == nullptr) return true;
  return other.gameObject().Tag() != shooter->gameObject().Tag();
}

bool Bullet::IsCollisionAccepted(const Engine::Collision& collision) const {
  const Engine::Collider* other = collision.collider.Get();
  return other == nullptr || IsCollisionAccepted(*other);
}

Engine::Ref<Engine::SceneObject> Bullet::ShooterOwner() const {
  const Weapon* shooter = Shooter.Get();
  return shooter != nullptr ? shooter->Owner : Engine::Ref<Engine::SceneObject>();
}

// Damage() is virtual, so the fall-off of a StraightLineBullet is worked out here, at the distance
// reached when it hits.
void Bullet::FillHit(HitEventArgs& hit) const {
  hit.SetUserData(UserData);
  hit.SetTag(gameObject().Tag());
  hit.SetDamage(Damage());
  hit.CauseParticle = CauseParticle;
  hit.SetPain(Pain);
}

// Raising the hit needs an EventManager on the target and a collider on the bullet; the bullet
// dies either way. The hit goes first because OnDie wipes the shooter and the damage it reports.
void Bullet::Hit(Engine::Collider& other, const Engine::Vector3& normal, const Engine::Vector3& point) {
  LastCollider = Engine::Ref<Engine::Collider>(other);
  EventManager* events = other.gameObject().GetComponent<EventManager>();
  if (events != nullptr && _Collider != nullptr) {
    HitEventArgs hit(ShooterOwner(), Shooter, Type, Source, Engine::Ref<Engine::Component>(*_Collider));
    FillHit(hit);
    hit.SetNormal(normal);
    hit.SetPoint(point);
    hit.SetAffectedCollider(Engine::Ref<Engine::Component>(other));
    events->RaiseHit(this, hit);
  }
  OnDie(&other);
}

void Bullet::OnTriggerEnter(Engine::Collider& other) {
  if (IsDestroyed() || !Shooter || !IsCollisionAccepted(other)) return;
  // A trigger callback brings no contact data, so the reversed flight direction and the bullet's
  // position stand in for normal and point.
  Hit(other, Direction * -1.0f, transform().position());
}

void Bullet::OnCollisionEnter(const Engine::Collision& collision) {
  if (IsDestroyed() || !Shooter) return;
  // DieOnCollision bypasses the trigger and tag rules, so such a bullet also ends on objects of
  // its shooter's tag.
  if (!DieOnCollision && !IsCollisionAccepted(collision)) return;
  Engine::Collider* other = collision.collider.Get();
  if (other == nullptr) return;
  const Engine::Vector3 normal = collision.contacts.empty() ? Direction * -1.0f : collision.contacts[0].normal;
  const Engine::Vector3 point = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
  Hit(*other, normal, point);
}

Engine::Ref<Engine::SceneObject> Bullet::GetExplosion(const Engine::Collider* collider) const {
  // A bullet of its own body that expires in the air does not explode.
  if (collider == nullptr && _Collider != nullptr) return {};
  if (Explosions.empty()) return {};
  // Relies on Range leaving out its upper bound: three explosions give indices 0 to 2.
  return Explosions[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Explosions.size())))];
}

// A null collider means the bullet ran out of time or range. Only the first call has any effect
// until StartJourney resets _IsDead.
void Bullet::OnDie(Engine::Collider* collider) {
  if (_IsDead) return;
  _IsDead = true;
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody>(); body != nullptr && !body->isKinematic()) {
    body->SetVelocity(Engine::Vector3::zero);
  }
  const Engine::Ref<Engine::SceneObject> explosion = GetExplosion(collider);
  if (Engine::SceneObject* templ = explosion.Get()) {
    // A set ExplosionPos wins over the target point, which wins over the bullet's own position;
    // the offset then shifts the result along the flight.
    Engine::Vector3 at = ExplosionPos ? ExplosionPos->position() : Target ? *Target : transform().position();
    at += Direction * ExplosionOffset;
    // Spawned inactive so that Config and UserData are in place before the explosion starts to
    // run.
    if (Engine::SceneObject* boom = Managers::CacheManager::Spawn(explosion, at, templ->transform().rotation(), false)) {
      if (auto* e = boom->GetComponent<Dynamics::Explosion>()) {
        e->Config(ShooterOwner(), Shooter, Source, gameObject().Tag(), ExplosionParams.Get());
        e->UserData = UserData;
      }
      boom->SetActive(true);
    }
  }
  if (EventManager* events = gameObject().GetComponent<EventManager>()) events->RaiseDie(this, Engine::EventArgs::Empty);
  if (Engine::SceneObject* trail = _TrailInstance.Get()) {
    // Released at its current world pose so it can outlive the bullet: its lifetime takes over,
    // particles already out fade while no new ones come, and a looping sound is stopped.
    trail->SetParent(nullptr, true);
    if (Managers::CacheLifeTime* life = _TrailLifTime.Get()) life->SetEnabled(true);
    if (Engine::ParticleSystem* p = _Particle.Get()) p->emission.enabled = false;
    if (auto* audio = trail->GetComponent<Engine::AudioSource>(); audio != nullptr && audio->loop()) audio->Stop();
  }
  _TrailLifTime = {};
  // Raised before the fields below are cleared, so listeners can still read the shooter and the
  // target. Clearing Shooter also makes late physics callbacks return early.
  Dead.Raise();
  Shooter = {};
  SetDamage(0);
  Target.reset();
  DestroySelf();
}

// --- StraightLineBullet --------------------------------------------------------------

float StraightLineBullet::Damage() const {
  // The loss grows per unit of distance: 50 damage with a fall-off of 0.5 is 20 after 60 units, or
  // 25 if MinDamage is 25.
  if (DamageFallOf > 0) return std::max(MinDamage, Bullet::Damage() - DamageFallOf * _TravelledDistance);
  return Bullet::Damage();
}

float StraightLineBullet::DeltaTime() const {
  return RealTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
}

void StraightLineBullet::StartJourney() {
  Bullet::StartJourney();
  _Time = 0;
  // Counting starts at Length rather than zero, so the length uses up part of Range and adds to
  // the damage fall-off.
  _TravelledDistance = Length;
  _PrePosition = transform().position();
  _StartY = _PrePosition.y;
  const auto* body = gameObject().GetComponent<Engine::Rigidbody>();
  // Only a bullet moved by Move needs its speed split for an arc; a non-kinematic body is moved by
  // physics.
  if ((body == nullptr || body->isKinematic()) && Gravity != 0) {
    const Engine::Vector3 flat(Direction.x, 0, Direction.z);
    _XZDirection = flat.magnitude() > 1e-5f ? flat.normalized() : Engine::Vector3::zero;
    float alpha = Engine::Vector3::Angle(_XZDirection, Direction);
    // Angle has no sign, so a downward shot gets its negative one here. At Speed 100 and 30
    // degrees up, the vertical part is 50 and the horizontal part about 86.6.
    if (Direction.y < 0) alpha = -alpha;
    alpha *= 0.017453292f;
    _V0SinAlpha = Speed * std::sin(alpha);
    _V0CosAlpha = Speed * std::cos(alpha);
  } else {
    _V0SinAlpha = 0;
    _V0CosAlpha = Speed;
  }
}

void StraightLineBullet::Move() {
  if (IsDead()) return;
  const float dt = DeltaTime();
  // On an arc this is the horizontal distance only, so climbing and falling do not count against
  // Range. For a non-kinematic body it is an estimate from Speed, not the distance physics moved
  // it.
  const float s = _V0CosAlpha * dt;
  _TravelledDistance += s;
  const auto* body = gameObject().GetComponent<Engine::Rigidbody>();
  if (body == nullptr || body->isKinematic()) {
    const Engine::Vector3 p = transform().position();
    if (Gravity != 0) {
      _Time += dt;
      // Height comes from the total flight time, not from the last height, so frame errors do not
      // add up. From height 0 with a vertical speed of 50 and Gravity -10, two seconds give 2 *
      // (50 - 10) = 80. Gravity must be negative to pull down.
      const Engine::Vector3 next(p.x + s * _XZDirection.x, _StartY + _Time * (_V0SinAlpha + 0.5f * Gravity * _Time),
                                 p.z + s * _XZDirection.z);
      const Engine::Vector3 moved = next - _PrePosition;
      if (moved.magnitude() > 1e-6f) {
        // Direction follows the arc by at most RotationFactor per step, so the nose can lag behind
        // the path when the factor is small.
        Direction = Engine::Vector3::RotateTowards(Direction, moved.normalized(), RotationFactor, 1);
      }
      _PrePosition = next;
      transform().SetPosition(next);
    } else {
      transform().SetPosition(p + Direction * s);
    }
  }
  if (Direction.magnitude() > 1e-6f) transform().SetRotation(Engine::Quaternion::LookRotation(Direction));
  if (Range <= _TravelledDistance) OnDie(nullptr);
}

void StraightLineBullet::Update() {
  // A pause also holds back the lifetime check, so a countdown that ran out meanwhile takes effect
  // on the first update after it.
  if (Global::IsGamePaused) return;
  Move();
  Bullet::Update();
}

// --- RaycastBullet -------------------------------------------------------------------

void RaycastBullet::Update() {
  if (Global::IsGamePaused || IsDead()) return;
  // Start and direction are kept from before the move, because the move changes the position and
  // may turn Direction; the ray has to cover the step just made.
  const Engine::Vector3 p0 = transform().position();
  const Engine::Vector3 direction = Direction;
  StraightLineBullet::Update();
  const float dist = (transform().position() - p0).magnitude();
  // A step of no length gives the ray nothing to search; written as a negation, the test also
  // rejects a NaN distance.
  if (!(dist > std::numeric_limits<float>::min())) return;
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(Engine::Ray(p0, direction), hit, dist, LayerMask)) return;
  Engine::Collider* other = hit.collider.Get();
  if (other == nullptr) return;
  if (EventManager* events = other->gameObject().GetComponent<EventManager>()) {
    // Turns a distance within this step into one over the whole flight: 100 travelled, a step of 5
    // and a hit 2 into it give 100 - (5 - 2) = 97.
    hit.distance = TravelledDistance() - (dist - hit.distance);
    RaycastHitEventArgs args(ShooterOwner(), Shooter,
                             static_cast<HitType>(static_cast<int>(Type) | static_cast<int>(HitType::Raycast)), Source,
                             Collider() != nullptr ? Engine::Ref<Engine::Component>(*Collider()) : Engine::Ref<Engine::Component>());
    FillHit(args);
    args.SetAffectedCollider(Engine::Ref<Engine::Component>(*other));
    args.SetNormal(hit.normal);
    args.SetPoint(hit.point);
    args.SetRaycastHit(hit);
    events->RaiseHit(this, args);
  }
  // Dying twice is guarded: a step that reached its range dies only once.
  Bullet::OnDie(other);
}

// --- AutoTargetBullet ----------------------------------------------------------------

void AutoTargetBullet::Update() {
  if (Global::IsGamePaused) return;
  if (!IsDead()) {
    const Weapon* shooter = Shooter.Get();
    const Engine::Vector3 p = transform().position();
    // The weapon's current target is read anew each frame, so the bullet follows it as it changes;
    // next comes the bullet's own target. With neither, the aim lies straight ahead and the course
    // stays as it is.
    const Engine::Vector3 aim = WeaponTarget && shooter != nullptr && shooter->Target ? *shooter->Target
                                : Target                                              ? *Target
                                                                                      : p + Direction * 100.0f;
    const Engine::Vector3 to = aim - p;
    if (to.magnitude() > 1e-6f) {
      // Scaling by the frame time makes RotationSpeed a turn rate per second, independent of the
      // frame rate. Steering precedes the base update, so this frame's move already uses the new
      // course.
      Direction = Engine::Vector3::RotateTowards(Direction, to.normalized(), RotationSpeed * Engine::Time::deltaTime(), 0);
    }
  }
  StraightLineBullet::Update();
}

// --- BulletDirection -----------------------------------------------------------------

void BulletDirection::OnEnable() {
  _PrePosition = transform().position();
  // A short first wait lets the bullet move away from the stored position before its first turn;
  // UpdateInterval applies from then on.
  _IntervalTW.Begin(0.01f);
}

void BulletDirection::Update() {
  Weapons::Bullet* bullet = Bullet.Get();
  if (bullet == nullptr || bullet->IsDestroyed() || !_IntervalTW.IsEnabledAndOver()) return;
  _IntervalTW.Begin(UpdateInterval, bullet->RealTime);
  const Engine::Vector3 p = transform().position();
  // Faces the way actually travelled since the last sample, whatever moved the bullet. If it
  // barely moved there is no direction to look along, so the old rotation stays.
  if ((p - _PrePosition).magnitude() > 1e-6f) transform().SetRotation(Engine::Quaternion::LookRotation(p - _PrePosition));
  _PrePosition = p;
}

}  // namespace Tarvo::Framework::Weapons

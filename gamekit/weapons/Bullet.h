// Bullets: pooled scene objects that fly, hit and die. Bullet holds what a shot
// gives it (damage, direction, range, shooter), its life timer and trail, and turns
// a collision or a trigger entry into a hit on the other object's hub, then dies:
// an explosion where it ended, the die event, back to the pool. StraightLineBullet
// moves itself along a line or a gravity arc, losing damage with distance;
// RaycastBullet also casts along each frame's step so it cannot pass through thin
// walls; AutoTargetBullet turns towards its target. A bullet whose weapon is gone
// dies with no hitter and no shooter. StartJourney starts (and restarts) a flight.
#pragma once

#include <any>
#include <optional>
#include <vector>

#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionListener.h"

namespace Engine {
class Collider;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Managers {
class CacheLifeTime;
}
namespace Tarvo::Framework::Dynamics {
class ExplosionParams;
}

namespace Tarvo::Framework::Weapons {

class Weapon;

class Bullet : public DynamicBehaviour, public Engine::CollisionListener {
 public:
  std::vector<Engine::Ref<Engine::SceneObject>> Explosions;
  Engine::Ref<Engine::Transform> ExplosionPos;
  float ExplosionOffset = 0.0f;
  float LifeTime = 1.5f;
  bool DieOnCollision = true;
  bool IgnoreTriggers = true;
  bool CauseParticle = true;
  bool RealTime = false;
  Engine::Ref<Engine::SceneObject> Trail;
  Engine::Ref<Engine::Transform> TrailPosition;

  HitType Type = HitType::None;
  PainDegree Pain = PainDegree::Small;
  Engine::Ref<Weapon> Shooter;
  Engine::Collider* Collider() const { return _Collider.Get(); }
  Engine::Ref<Dynamics::ExplosionParams> ExplosionParams;
  virtual float Damage() const { return _Damage; }
  virtual void SetDamage(float damage) { _Damage = damage; }
  float Speed = 0.0f;
  Engine::Vector3 Direction;
  float Range = 0.0f;
  std::any UserData;
  HitSource Source = HitSource::None;
  std::optional<Engine::Vector3> Target;
  Engine::Ref<Engine::Collider> LastCollider;
  bool IsDead() const { return _IsDead; }
  Engine::SceneObject* TrailInstance() const { return _TrailInstance.Get(); }

  Engine::Event<> Dead;

  virtual void StartJourney();
  void RescheduleLifeTime(float lifeTime);
  void Kill() { OnDie(nullptr); }
  virtual bool IsCollisionAccepted(const Engine::Collider& other) const;
  virtual bool IsCollisionAccepted(const Engine::Collision& collision) const;
  virtual Engine::Ref<Engine::SceneObject> GetExplosion(const Engine::Collider* collider) const;
  virtual void OnDie(Engine::Collider* collider);

  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void GetReferences() override;
  void Start() override;
  void Update() override;
  // The hit a bullet gives: hitter the shooter's owner (none once the weapon is gone).
  void FillHit(HitEventArgs& hit) const;
  Engine::Ref<Engine::SceneObject> ShooterOwner() const;

 private:
  void Hit(Engine::Collider& other, const Engine::Vector3& normal, const Engine::Vector3& point);

  float _Damage = 0.0f;
  bool _IsDead = false;
  Engine::Ref<Engine::Collider> _Collider;
  TimeWatch _LifeTimeTW;
  Engine::Ref<Engine::SceneObject> _TrailInstance;
  Engine::Ref<Managers::CacheLifeTime> _TrailLifTime;
  Engine::Ref<Engine::ParticleSystem> _Particle;
};

class StraightLineBullet : public Bullet {
 public:
  float DamageFallOf = 0.0f;
  float MinDamage = 0.0f;
  float Gravity = 0.0f;
  float RotationFactor = 0.02f;
  float Length = 0.0f;
  std::optional<Engine::Vector3> RaycastDestination;
  int LayerMask = -1;
  float TravelledDistance() const { return _TravelledDistance; }

  float Damage() const override;
  void SetDamage(float damage) override { Bullet::SetDamage(damage); }
  void StartJourney() override;
  virtual float DeltaTime() const;

 protected:
  void Update() override;
  // The line or arc step alone (the derived steps wrap it).
  void Move();

 private:
  float _TravelledDistance = 0.0f;
  float _V0SinAlpha = 0.0f;
  float _V0CosAlpha = 0.0f;
  Engine::Vector3 _PrePosition;
  float _StartY = 0.0f;
  float _Time = 0.0f;
  Engine::Vector3 _XZDirection;
};

class RaycastBullet : public StraightLineBullet {
 protected:
  void Update() override;
};

class AutoTargetBullet : public StraightLineBullet {
 public:
  bool WeaponTarget = false;
  float RotationSpeed = 1.0f;  // radians per second

 protected:
  void Update() override;
};

// Turns a bullet's object to face the way it moved, every UpdateInterval seconds.
class BulletDirection : public Engine::Component {
 public:
  Engine::Ref<Weapons::Bullet> Bullet;
  float UpdateInterval = 0.1f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Engine::Vector3 _PrePosition;
  TimeWatch _IntervalTW;
};

}  // namespace Tarvo::Framework::Weapons

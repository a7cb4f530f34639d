// HitEventArgs: the record of one hit, filled by whatever hurts (bullet, explosion,
// trigger, kill command) and raised as Hit on the victim's event hub; the health
// model reads it. HitType and HitSource are bit sets. References in it are weak:
// empty once their target is gone. The ray-cast and collision variants carry the
// platform's hit record opaquely (an empty std::any until set). DamageModifier is
// the data asset that turns a hit's source, kind and bone into a damage factor.
#pragma once

#include <any>
#include <string>
#include <optional>
#include <vector>

#include "base/components/GameplayKit.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace Tarvo::Framework {

enum class HitType : int { None = 0, Bullet = 1, Raycast = 2, Collision = 4, Explosion = 8, Hit1 = 16 };
enum class HitSource : int { None = 0, Player = 1, Enemy = 2, PlayerFriend = 4, EnemyFriend = 8, Environment = 16, Custom1 = 32 };

constexpr HitType operator|(HitType a, HitType b) { return static_cast<HitType>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr HitType operator&(HitType a, HitType b) { return static_cast<HitType>(static_cast<int>(a) & static_cast<int>(b)); }
constexpr HitSource operator|(HitSource a, HitSource b) { return static_cast<HitSource>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr HitSource operator&(HitSource a, HitSource b) { return static_cast<HitSource>(static_cast<int>(a) & static_cast<int>(b)); }

enum class HitBone : int {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftShoulder = 11,
  RightShoulder = 12,
  LeftUpperArm = 13,
  RightUpperArm = 14,
  LeftLowerArm = 15,
  RightLowerArm = 16,
  LeftHand = 17,
  RightHand = 18,
  AnyBone = 99999999,  // no particular bone; matches every bone in a DamageModifier
};

enum class PainDegree : int { None = 0, Small = 1, Medium = 2, Large = 3, Huge = 4 };

class HitEventArgs : public Engine::EventArgs {
 public:
  // A reset record.
  HitEventArgs();
  // Reset, then a copy of `other` when given (AffectedCollider is never copied).
  explicit HitEventArgs(const HitEventArgs* other);
  HitEventArgs(const HitEventArgs& other) : HitEventArgs(&other) {}
  HitEventArgs& operator=(const HitEventArgs& other) {
    Copy(other);
    return *this;
  }
  HitEventArgs(Engine::Ref<Engine::SceneObject> hitter, Engine::Ref<Weapon> shooter, Tarvo::Framework::HitType type,
               HitSource source, Engine::Ref<Engine::Component> collider);
  ~HitEventArgs() override = default;

  virtual void Copy(const HitEventArgs& other);
  // Everything but AffectedCollider back to its empty value; Time := scaled time now.
  virtual void Reset();

  Tarvo::Framework::HitType HitType() const { return _HitType; }
  HitSource Source() const { return _Source; }
  void SetSource(HitSource v) { _Source = v; }
  const Engine::Ref<Engine::SceneObject>& Hitter() const { return _Hitter; }
  void SetHitter(Engine::Ref<Engine::SceneObject> v) { _Hitter = std::move(v); }
  const Engine::Ref<Weapon>& Shooter() const { return _Shooter; }
  void SetShooter(Engine::Ref<Weapon> v) { _Shooter = std::move(v); }
  const Engine::Ref<Engine::Component>& CausedCollider() const { return _CausedCollider; }
  void SetCausedCollider(Engine::Ref<Engine::Component> v) { _CausedCollider = std::move(v); }
  const Engine::Ref<Engine::Component>& AffectedCollider() const { return _AffectedCollider; }
  void SetAffectedCollider(Engine::Ref<Engine::Component> v) { _AffectedCollider = std::move(v); }
  const std::any& UserData() const { return _UserData; }
  void SetUserData(std::any v) { _UserData = std::move(v); }
  float Time() const { return _Time; }
  void SetTime(float v) { _Time = v; }
  HitBone Bone() const { return _Bone; }
  void SetBone(HitBone v) { _Bone = v; }
  // None (std::nullopt) is not the empty string.
  const std::optional<std::string>& Tag() const { return _Tag; }
  void SetTag(std::optional<std::string> v) { _Tag = std::move(v); }
  Engine::Vector3 Point() const { return _Point; }
  void SetPoint(const Engine::Vector3& v) { _Point = v; }
  Engine::Vector3 Normal() const { return _Normal; }
  void SetNormal(const Engine::Vector3& v) { _Normal = v; }
  PainDegree Pain() const { return _Pain; }
  void SetPain(PainDegree v) { _Pain = v; }
  float Damage() const { return _Damage; }
  void SetDamage(float v) { _Damage = v; }

  // Scaled game time now minus Time.
  float ElapsedTime() const;
  // type and HitType share a bit / every bit of type is in HitType / every bit of
  // HitType is in type.
  bool IntersectWith(Tarvo::Framework::HitType type) const;
  bool ContainsOf(Tarvo::Framework::HitType type) const;
  bool ContainedIn(Tarvo::Framework::HitType type) const;

  bool CauseParticle = false;

 private:
  Tarvo::Framework::HitType _HitType = HitType::None;
  HitSource _Source = HitSource::None;
  Engine::Ref<Engine::SceneObject> _Hitter;
  Engine::Ref<Weapon> _Shooter;
  Engine::Ref<Engine::Component> _CausedCollider;
  Engine::Ref<Engine::Component> _AffectedCollider;
  std::any _UserData;
  float _Time = 0.0f;
  HitBone _Bone = HitBone::AnyBone;
  std::optional<std::string> _Tag;
  Engine::Vector3 _Point;
  Engine::Vector3 _Normal;
  PainDegree _Pain = PainDegree::None;
  float _Damage = 0.0f;
};

// A hit found by a ray cast with the platform's ray-cast record (held by value: a
// bullet's hit must not allocate).
class RaycastHitEventArgs : public HitEventArgs {
 public:
  using HitEventArgs::HitEventArgs;
  RaycastHitEventArgs(const RaycastHitEventArgs& other) : HitEventArgs(&other) { _RaycastHit = other._RaycastHit; }
  RaycastHitEventArgs& operator=(const RaycastHitEventArgs& other) {
    Copy(other);
    return *this;
  }
  // The ray-cast record too when other is a RaycastHitEventArgs; otherwise it stays.
  void Copy(const HitEventArgs& other) override;
  const std::optional<Engine::RaycastHit>& RaycastHit() const { return _RaycastHit; }
  void SetRaycastHit(const Engine::RaycastHit& v) { _RaycastHit = v; }

 private:
  std::optional<Engine::RaycastHit> _RaycastHit;
};

// A hit by a collision; CollisionInfo is the platform's collision record.
class CollisionHitEventArgs : public HitEventArgs {
 public:
  using HitEventArgs::HitEventArgs;
  CollisionHitEventArgs(const CollisionHitEventArgs& other) : HitEventArgs(&other) { _CollisionInfo = other._CollisionInfo; }
  CollisionHitEventArgs& operator=(const CollisionHitEventArgs& other) {
    Copy(other);
    return *this;
  }
  void Copy(const HitEventArgs& other) override;
  const std::any& CollisionInfo() const { return _CollisionInfo; }
  void SetCollisionInfo(std::any v) { _CollisionInfo = std::move(v); }

 private:
  std::any _CollisionInfo;
};

// Damage factors by hit: the first entry that matches wins; 1 when none does.
class DamageModifier {
 public:
  enum class HitTypeComparison : int { Intersect = 0, Contains = 1, Exact = 2 };

  struct Modify {
    HitSource Source = HitSource::None;
    HitType Type = HitType::None;
    HitTypeComparison Comparison = HitTypeComparison::Intersect;
    HitBone Bone = HitBone::AnyBone;
    float Factor = 1.0f;

    // Exact: equal; Contains: every bit of Type is in hitType; otherwise a shared bit.
    bool Match(HitType hitType) const;
  };

  std::vector<Modify> Modifies;

  // The first entry whose Source equals the hit's exactly, whose Match holds and
  // whose Bone is AnyBone or the hit's bone.
  float GetFactor(const HitEventArgs& args) const;
};

}  // namespace Tarvo::Framework

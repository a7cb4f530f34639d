/*
 * Fills, clears and copies hit records, tests their type bits, and looks up the damage factor for
 * a hit. Constructors go through Reset first, so each record starts from the same empty state,
 * stamped with the current scaled time. The variants' Copy runs the base copy and then adds their
 * own record.
 */
#include "base/components/HitEventArgs.h"

#include "engine/core/Time.h"

namespace Tarvo::Framework {

namespace {
int Bits(HitType t) { return static_cast<int>(t); }
}  // namespace

HitEventArgs::HitEventArgs() { Reset(); }

HitEventArgs::HitEventArgs(const HitEventArgs* other) {
  Reset();
  if (other != nullptr) HitEventArgs::Copy(*other);
}

HitEventArgs::HitEventArgs(Engine::Ref<Engine::SceneObject> hitter, Engine::Ref<Weapon> shooter, Tarvo::Framework::HitType type,
                           HitSource source, Engine::Ref<Engine::Component> collider) {
  // Must come before the assignments, which it would otherwise wipe; it also gives the fields
  // without a parameter, such as damage and bone, their empty values.
  Reset();
  _HitType = type;
  _Source = source;
  _Hitter = std::move(hitter);
  _Shooter = std::move(shooter);
  _CausedCollider = std::move(collider);
}

void HitEventArgs::Reset() {
  _HitType = HitType::None;
  _Hitter.Reset();
  _Shooter.Reset();
  _CausedCollider.Reset();
  _UserData.reset();
  _Tag.reset();
  _Bone = HitBone::AnyBone;
  _Source = HitSource::None;
  _Point = Engine::Vector3();
  _Normal = Engine::Vector3();
  CauseParticle = false;
  _Damage = 0.0f;
  _Pain = PainDegree::None;
  _Time = Engine::Time::time();
}

void HitEventArgs::Copy(const HitEventArgs& other) {
  if (&other == this) return;
  _HitType = other._HitType;
  _Hitter = other._Hitter;
  _Shooter = other._Shooter;
  _CausedCollider = other._CausedCollider;
  _UserData = other._UserData;
  _Source = other._Source;
  _Bone = other._Bone;
  _Tag = other._Tag;
  _Point = other._Point;
  _Normal = other._Normal;
  _Damage = other._Damage;
  CauseParticle = other.CauseParticle;
  // The copy keeps the time of the original hit, so ElapsedTime gives the same for both.
  _Time = other._Time;
  _Pain = other._Pain;
}

float HitEventArgs::ElapsedTime() const { return Engine::Time::time() - _Time; }

bool HitEventArgs::IntersectWith(Tarvo::Framework::HitType type) const { return (Bits(type) & Bits(_HitType)) != 0; }
// With Bullet | Raycast = 3, asking for Bullet | Explosion = 9 leaves 1, which is not 9: false.
// None is contained in every record but intersects with none.
bool HitEventArgs::ContainsOf(Tarvo::Framework::HitType type) const { return (Bits(type) & Bits(_HitType)) == Bits(type); }
bool HitEventArgs::ContainedIn(Tarvo::Framework::HitType type) const { return (Bits(type) & Bits(_HitType)) == Bits(_HitType); }

void RaycastHitEventArgs::Copy(const HitEventArgs& other) {
  HitEventArgs::Copy(other);
  // The cast gives null for any other kind of record, and the old ray-cast record then stays.
  if (const auto* ray = dynamic_cast<const RaycastHitEventArgs*>(&other); ray != nullptr && ray != this) _RaycastHit = ray->_RaycastHit;
}

void CollisionHitEventArgs::Copy(const HitEventArgs& other) {
  HitEventArgs::Copy(other);
  if (const auto* hit = dynamic_cast<const CollisionHitEventArgs*>(&other); hit != nullptr && hit != this) _CollisionInfo = hit->_CollisionInfo;
}

bool DamageModifier::Modify::Match(HitType hitType) const {
  switch (Comparison) {
    case HitTypeComparison::Exact: return hitType == Type;
    case HitTypeComparison::Contains: return (Bits(Type) & Bits(hitType)) == Bits(Type);
    // Leaves the switch for the shared-bit test below, where values outside the enum end up too.
    case HitTypeComparison::Intersect: break;
  }
  return (Bits(hitType) & Bits(Type)) != 0;
}

float DamageModifier::GetFactor(const HitEventArgs& args) const {
  for (const Modify& m : Modifies) {
    if (m.Source != args.Source() || !m.Match(args.HitType())) continue;
    // A wrong bone does not end the search; a later entry may still match, so the order of entries
    // decides.
    if (m.Bone == HitBone::AnyBone || m.Bone == args.Bone()) return m.Factor;
  }
  return 1.0f;
}

}  // namespace Tarvo::Framework

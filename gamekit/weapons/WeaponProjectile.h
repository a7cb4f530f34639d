// WeaponProjectile: one selectable projectile set-up of a weapon and its clip and
// reserve. The setters clamp: the clip to [0, ClipSize], the reserve so that clip
// and reserve never pass MaxAmmo. A bound below the lower one (a negative clip
// size, a cap below the clip) gives the lower bound. Clone shares the references
// and deep-copies CurveParams.
#pragma once

#include <memory>
#include <string>

#include "base/components/HitEventArgs.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "gamekit/weapons/CurveProjectileParams.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Dynamics {
class ExplosionParams;
}

namespace Tarvo::Framework::Weapons {

class WeaponDamageTrigger;

enum class ProjectileType { StraightLine = 0, Raycast = 1, Curve = 2, Flame = 3 };

class WeaponProjectile {
 public:
  std::string Name;
  Engine::Ref<Engine::Transform> SpawnPoint;
  Engine::Ref<Engine::SceneObject> BulletPrefab;
  ProjectileType Type = ProjectileType::StraightLine;
  Tarvo::Framework::HitType HitType = Tarvo::Framework::HitType::None;
  PainDegree Pain = PainDegree::Small;
  float EquipTime = 0.0f;
  float InitialSpeed = 30.0f;
  int ClipSize = 30;
  int MaxAmmo = 270;
  int DefaultAmmo = 200;
  float Range = 50.0f;
  float ReloadTime = 1.0f;
  float CompleteReloadTime = 1.2f;
  float FireInterval = 0.0f;
  float InstantHitDamage = 20.0f;
  int Automatic = 0;  // shots per trigger pull; 0 fires until stopped
  float Accuracy = 1.0f;
  Engine::Vector2 Spread;
  bool InfinitClip = false;
  bool InfinitAmmo = false;
  bool InheritWeaponTag = true;
  CurveProjectileParams CurveParams;
  int LayerMask = 0x0FFFFFFF;
  bool HitAtSpawn = false;
  Engine::Ref<WeaponDamageTrigger> FlameTrigger;
  Engine::Ref<Engine::ParticleSystem> FlameParticle;
  Engine::Ref<Dynamics::ExplosionParams> ExplosionParams;

  int ClipAmmo() const { return _ClipAmmo; }
  void SetClipAmmo(int value);
  int Ammo() const { return _Ammo; }
  void SetAmmo(int value);
  int TotalAmmo() const { return _ClipAmmo + _Ammo; }
  // 0 for a clip size of 0.
  float NormalizedClipAmmo() const;
  void SetNormalizedClipAmmo(float value);

  std::shared_ptr<WeaponProjectile> Clone() const;

 private:
  int _ClipAmmo = 0;
  int _Ammo = 0;
};

}  // namespace Tarvo::Framework::Weapons

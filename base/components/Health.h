// Health: the hit points and armour of a scene object, fed by the Hit event of its
// event hub. Kevlar absorbs damage first; a DamageModifier scales each hit by its
// source, kind and bone; at zero health the object dies (raises Die on its hub),
// at once or after DieDelay seconds of scaled time that stand still while the game
// is paused. Hits may spawn particles and decals through the object pool.
// HealthCollider forwards a body part's hits to the owner's hub, scaled and marked
// with its bone; HealthRegenerator refills health over time.
//   alive -> (health 0, DieDelay > 0) dying -> dead -> alive again by a reset or a
//   return to the pool. Health reaching 0 while dead does not die again.
// The bounds of colliders belong to the physics module, which plugs them in (none:
// a decal sits at the hit point).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/components/CacheEventArgs.h"
#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {

class EventManager;

class HealthChangeEventArgs : public Engine::EventArgs {
 public:
  explicit HealthChangeEventArgs(float deltaHealth) : _DeltaHealth(deltaHealth) {}
  float DeltaHealth() const { return _DeltaHealth; }
  void SetDeltaHealth(float v) { _DeltaHealth = v; }

 private:
  float _DeltaHealth;
};

using HealthChangeHandler = void(Engine::Object* sender, const HealthChangeEventArgs& args);

class Health : public DynamicBehaviour {
 public:
  // Settings.
  std::vector<Engine::Ref<Engine::SceneObject>> Decals;
  std::vector<Engine::Ref<Engine::SceneObject>> HitParticles;
  std::shared_ptr<DamageModifier> Modifier;
  float DecalOffset = 0.1f;
  bool InverseHit = false;
  float MaxHealth = 100.0f;
  float InitialHealth = 100.0f;
  bool Invincible = false;
  float DieDelay = 0.0f;

  // Raised on every change, with old - new (positive when the value falls).
  Engine::Event<Engine::Object*, const HealthChangeEventArgs&> HealthChange;
  Engine::Event<Engine::Object*, const HealthChangeEventArgs&> KevlarChange;
  // After each damage: position, the amount that reached health, the hit.
  Engine::Event<const Engine::Vector3&, float, const HitEventArgs&> Damage;

  float DeadTime() const { return _DeadTime; }
  float CurrentHealth() const { return _CurrentHealth; }
  // Clamped to [MinHealth, MaxHealth] (MinHealth wins); dies at exactly 0.
  void SetCurrentHealth(float value);
  int HitCount() const { return _HitCount; }
  // A plain copy of the last hit taken; nullptr before the first.
  const HitEventArgs* LastHit() const { return _LastHit.get(); }
  bool SingleDamageTag() const { return _SingleDamageTag; }
  float MinHealth() const { return _MinHealth; }
  // Not below 0; the current health is not clamped again.
  void SetMinHealth(float value) { _MinHealth = value > 0.0f ? value : 0.0f; }
  float Kevlar() const { return _Kevlar; }
  void SetKevlar(float value);
  bool IsDead() const { return _IsDead; }

  void Refill(float percent);
  void Reset(float percent);
  void Reset(float initialHealth, float maxHealth);
  void ResetParams();
  void Kill();

 protected:
  void Awake() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void Update() override;

  virtual void OnHealthChange(float deltaHealth);
  virtual void OnKevlarChange(float deltaHealth);
  virtual void Events_Die(Engine::Object* sender, const Engine::EventArgs& e);
  virtual void Events_Cached(Engine::Object* sender, const CacheEventArgs& args);
  virtual void OnDamage(const Engine::Vector3& position, float damageAmount, const HitEventArgs& args);
  virtual void Events_Hit(Engine::Object* sender, const HitEventArgs& args);
  virtual int SelectHitParticleToSpawn(const HitEventArgs& args);
  virtual int SelectDecaleToSpawn(const HitEventArgs& args);
  virtual void OnDie();

 private:
  static int RandomIndex(std::size_t count);

  TimeWatch _DieDelayTW;
  float _DeadTime = 0.0f;
  float _CurrentHealth = 0.0f;
  int _HitCount = 0;
  std::unique_ptr<HitEventArgs> _LastHit;
  bool _SingleDamageTag = true;
  float _MinHealth = 0.0f;
  float _Kevlar = 0.0f;
  bool _IsDead = false;
  TimeWatch _ExplosionIntervalTW;
  // The hub the handlers went to, so UnhookEvents removes them there.
  Engine::Ref<EventManager> _HookedEvents;
};

class HealthCollider : public StaticBehaviour {
 public:
  // The hub of the object that owns the Health.
  Engine::Ref<EventManager> Health;
  float Factor = 1.0f;
  HitBone Bone = HitBone::Hips;

 protected:
  void Awake() override;
  void HookEvents() override;
  void UnhookEvents() override;
  virtual void Events_Hit(Engine::Object* sender, const HitEventArgs& args);

 private:
  // Reused for every forwarded hit.
  HitEventArgs _Args;
  Engine::Ref<EventManager> _HookedEvents;
};

class HealthRegenerator : public Engine::Component {
 public:
  float RegenerateSpeed = 0.0f;  // health per second; negative drains
  float RegenerateDelay = 3.0f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void _Health_HealthChange(Engine::Object* sender, const HealthChangeEventArgs& args);
  void UpdateEnabled();

  Engine::Ref<Tarvo::Framework::Health> _Health;
  TimeWatch _RegenerateDelayTW;
  bool _Stepping = false;
};

}  // namespace Tarvo::Framework

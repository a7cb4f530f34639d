/*
 * Turns hits raised on an object's event hub into lost health, and health that reaches zero into
 * death. After Awake, health changes here only through SetCurrentHealth, which clamps, raises
 * HealthChange and at zero dies at once or starts a timer that Update watches. Dying raises Die on
 * the hub, and Health listens there too, so a death raised by other code leaves the same state. A
 * HealthCollider forwards scaled hits to another hub, and a HealthRegenerator, woken by
 * HealthChange, changes health frame by frame.
 */
#include "base/components/Health.h"

#include <utility>

#include "base/managers/CacheManager.h"
#include "base/components/EventManager.h"
#include "base/components/GamePause.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/math/Quaternion.h"

namespace Tarvo::Framework {

namespace {

// Hit particles and decals face along a direction with world up as up.
Engine::Quaternion Facing(const Engine::Vector3& direction) { return Engine::Quaternion::LookRotation(direction); }

// Tests the range before reading the slot; a slot whose reference is empty counts as missing.
bool Exists(const std::vector<Engine::Ref<Engine::SceneObject>>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)];
}
}  // namespace


// ---- properties -------------------------------------------------------------

void Health::SetCurrentHealth(float value) {
  // With limits 0 and 100, -5 becomes 0 and 130 becomes 100. If the result equals the present
  // health, nothing is raised and no second death starts.
  const float v = value < _MinHealth ? _MinHealth : (value < MaxHealth ? value : MaxHealth);
  if (v == _CurrentHealth) return;
  const float old = _CurrentHealth;
  _CurrentHealth = v;
  // The delta is the loss: a fall from 30 to 0 passes 30, a rise from 50 to 70 passes -20.
  OnHealthChange(old - v);
  if (_CurrentHealth != 0.0f) return;
  if (DieDelay < 0.0f) DieDelay = 0.0f;
  // Events_Die sets _IsDead before it zeroes the health, so a Die raised elsewhere stops here and
  // is not raised again.
  if (_IsDead) return;
  if (DieDelay > 0.0f) {
    // The delayed death is carried out by Update, so the component has to be enabled while the
    // timer runs.
    SetEnabled(true);
    _DieDelayTW.Begin(DieDelay);
    return;
  }
  OnDie();
}

void Health::SetKevlar(float value) {
  const float v = value > 0.0f ? value : 0.0f;
  if (v == _Kevlar) return;
  const float old = _Kevlar;
  _Kevlar = v;
  OnKevlarChange(old - v);
}

void Health::OnHealthChange(float deltaHealth) {
  if (!HealthChange.Empty()) HealthChange.Raise(this, HealthChangeEventArgs(deltaHealth));
}

void Health::OnKevlarChange(float deltaHealth) {
  if (!KevlarChange.Empty()) KevlarChange.Raise(this, HealthChangeEventArgs(deltaHealth));
}

// ---- resets -------------------------------------------------------------------

void Health::Refill(float percent) {
  // percent is a fraction of InitialHealth, not of the health missing: with 80, 0.25 adds 20.
  const float v = _CurrentHealth + InitialHealth * percent;
  SetCurrentHealth(v < MaxHealth ? v : MaxHealth);
}

void Health::Reset(float percent) {
  SetCurrentHealth(InitialHealth * percent);
  ResetParams();
}

void Health::Reset(float initialHealth, float maxHealth) {
  MaxHealth = maxHealth;
  InitialHealth = initialHealth;
  SetCurrentHealth(initialHealth);
  ResetParams();
}

void Health::ResetParams() {
  _LastHit.reset();
  _IsDead = false;
  _HitCount = 0;
  _DeadTime = 0.0f;
  _SingleDamageTag = true;
}

void Health::Kill() {
  // A minimum above zero would clamp the 0 below and keep the object alive.
  _MinHealth = 0.0f;
  SetCurrentHealth(0.0f);
}

// ---- hooks --------------------------------------------------------------------

void Health::Awake() {
  DynamicBehaviour::Awake();
  if (!(MaxHealth >= 0.0f)) MaxHealth = 0.0f;  // NaN too: it would make every health NaN
  InitialHealth = InitialHealth < 0.0f ? 0.0f : (InitialHealth < MaxHealth ? InitialHealth : MaxHealth);
  // Written directly, so no HealthChange is raised during setup.
  _CurrentHealth = InitialHealth;
  ResetParams();
}

void Health::HookEvents() {
  DynamicBehaviour::HookEvents();
  EventManager* events = Events();
  if (events == nullptr) return;
  events->Hit.Add(this, &Health::Events_Hit);
  events->Cached.Add(this, &Health::Events_Cached);
  events->Die.Add(this, &Health::Events_Die);
  // Remembers the hub subscribed to, so UnhookEvents removes from that same one whatever Events()
  // answers by then.
  _HookedEvents = events;
}

void Health::UnhookEvents() {
  DynamicBehaviour::UnhookEvents();
  EventManager* events = _HookedEvents.Get();
  if (events == nullptr) return;
  events->Hit.Remove(this, &Health::Events_Hit);
  events->Cached.Remove(this, &Health::Events_Cached);
  events->Die.Remove(this, &Health::Events_Die);
  _HookedEvents.Reset();
}

void Health::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused) return;
  if (!_DieDelayTW.IsEnabledAndOver()) return;
  // Ended before dying, so the expired timer cannot trigger another death if a handler enables the
  // component again.
  _DieDelayTW.End();
  OnDie();
}

void Health::OnDie() {
  _IsDead = true;
  SetEnabled(false);
  if (EventManager* events = Events()) events->RaiseDie(this, Engine::EventArgs::Empty);
}

void Health::Events_Die(Engine::Object* sender, const Engine::EventArgs& e) {
  _IsDead = true;
  SetCurrentHealth(0.0f);
  _DeadTime = Engine::Time::time();
}

void Health::Events_Cached(Engine::Object* sender, const CacheEventArgs& args) {
  // The object is back in its pool: it gets its initial health now, and the reset clears the last
  // hit and the death for its next use.
  SetCurrentHealth(InitialHealth);
  ResetParams();
}

// ---- hits ---------------------------------------------------------------------

void Health::OnDamage(const Engine::Vector3& position, float damageAmount, const HitEventArgs& args) {
  if (damageAmount <= 0.0f) return;
  float reaching = damageAmount;
  // Kevlar absorbs first and health takes the rest: 50 damage on 30 kevlar leaves 0 kevlar and
  // costs 20 health.
  if (_Kevlar > 0.0f) {
    const float old = _Kevlar;
    SetKevlar(_Kevlar - damageAmount);
    reaching = damageAmount - old > 0.0f ? damageAmount - old : 0.0f;
  }
  SetCurrentHealth(_CurrentHealth - reaching);
  // Comes after the health change, so without a DieDelay the Die handlers of a fatal hit run
  // earlier. The amount is 0 when kevlar took it all.
  if (!Damage.Empty()) Damage.Raise(position, reaching, args);
}

void Health::Events_Hit(Engine::Object* sender, const HitEventArgs& args) {
  // An explosion inside the interval is dropped whole: no damage, no count, no particle or decal.
  if (args.ContainsOf(HitType::Explosion)) {
    // At most one explosion hit counts per 0.02 s.
    if (!_ExplosionIntervalTW.IsOver()) return;
    _ExplosionIntervalTW.Begin(0.02f);
  }
  // Only counting and damage depend on being alive; the effects further down also appear on a dead
  // object.
  if (!_IsDead && _CurrentHealth > 0.0f) {
    // A missing tag counts as not empty; two missing tags are equal.
    if (_SingleDamageTag && _LastHit && _LastHit->Tag() != std::optional<std::string>("")) {
      // Must be compared before _LastHit is overwritten below. Once false it stays false until
      // ResetParams, even if later tags match again.
      _SingleDamageTag = _LastHit->Tag() == args.Tag();
    }
    ++_HitCount;
    if (_LastHit) {
      _LastHit->Copy(args);
    } else {
      _LastHit = std::make_unique<HitEventArgs>(&args);
    }
    if (!Invincible && args.Damage() > 0.0f) {
      float amount = args.Damage();
      if (Modifier) amount *= Modifier->GetFactor(args);
      OnDamage(args.Point(), amount, args);
    }
  }
  if (!args.CauseParticle) return;

  if (!HitParticles.empty()) {
    const int i = SelectHitParticleToSpawn(args);
    if (Exists(HitParticles, i)) {
      const Engine::Vector3 forward = InverseHit ? -args.Normal() : args.Normal();
      Managers::CacheManager::Spawn(HitParticles[static_cast<std::size_t>(i)], args.Point(), Facing(forward), true);
    }
  }
  Engine::Component* collider = args.CausedCollider().Get();
  if (Decals.empty() || collider == nullptr) return;
  const int i = SelectDecaleToSpawn(args);
  if (!Exists(Decals, i)) return;
  Engine::Vector3 p = args.Point();
  // Pulls the point to the collider's bounds, then lifts the decal along the normal: with normal
  // (0, 1, 0) and DecalOffset 0.01 it sits 0.01 higher.
  if (const auto* shape = dynamic_cast<const Engine::Collider*>(collider)) p = shape->ClosestPointOnBounds(p);
  Managers::CacheManager::Spawn(Decals[static_cast<std::size_t>(i)], p + args.Normal() * DecalOffset, Facing(args.Normal()), true);
}

int Health::RandomIndex(std::size_t count) {
  // -1 means there is nothing to pick; Exists rejects it.
  if (count == 0) return -1;
  if (count == 1) return 0;
  return Engine::Random::Range(0, static_cast<int>(count));
}

int Health::SelectHitParticleToSpawn(const HitEventArgs& args) { return RandomIndex(HitParticles.size()); }
int Health::SelectDecaleToSpawn(const HitEventArgs& args) { return RandomIndex(Decals.size()); }

// ---- HealthCollider -----------------------------------------------------------

void HealthCollider::Awake() {
  StaticBehaviour::Awake();
  _Args = HitEventArgs();
}

void HealthCollider::HookEvents() {
  StaticBehaviour::HookEvents();
  EventManager* events = Events();
  if (events == nullptr) {
    Engine::Log::Warning("Miss EventManager behaviour for HealthCollider");
    return;
  }
  events->Hit.Add(this, &HealthCollider::Events_Hit);
  _HookedEvents = events;
}

void HealthCollider::UnhookEvents() {
  StaticBehaviour::UnhookEvents();
  if (EventManager* events = _HookedEvents.Get()) events->Hit.Remove(this, &HealthCollider::Events_Hit);
  _HookedEvents.Reset();
}

void HealthCollider::Events_Hit(Engine::Object* sender, const HitEventArgs& args) {
  EventManager* owner = Health.Get();
  if (owner == nullptr) return;
  // Works on its own copy, since the other handlers of this hit share args. A Factor of 2 turns 15
  // damage into 30 for the owner.
  _Args.Copy(args);
  _Args.SetDamage(Factor * _Args.Damage());
  _Args.SetBone(Bone);
  owner->RaiseHit(sender, _Args);
}

// ---- HealthRegenerator --------------------------------------------------------

void HealthRegenerator::Awake() {
  _Health = GetComponent<Tarvo::Framework::Health>();
  if (!_Health) return;
  _Health->HealthChange.Add(this, &HealthRegenerator::_Health_HealthChange);
  UpdateEnabled();
}

void HealthRegenerator::OnDestroy() {
  // Health may outlive this component and would otherwise go on calling it.
  if (Tarvo::Framework::Health* health = _Health.Get()) health->HealthChange.Remove(this, &HealthRegenerator::_Health_HealthChange);
}

void HealthRegenerator::UpdateEnabled() {
  if (!_Health) return;
  // Sleeps at full health. HealthChange calls this again, so a loss wakes it.
  SetEnabled(RegenerateSpeed != 0.0f && _Health->CurrentHealth() < _Health->MaxHealth);
}

void HealthRegenerator::_Health_HealthChange(Engine::Object* sender, const HealthChangeEventArgs& args) {
  UpdateEnabled();
  // Its own refills do not restart the delay: once it has passed, regeneration
  // runs on continuously until health is full or the next hit.
  if (_Stepping || !_Health) return;
  if (!_Health->Invincible) _RegenerateDelayTW.Begin(RegenerateDelay);
}

void HealthRegenerator::Update() {
  if (RegenerateSpeed == 0.0f) {
    SetEnabled(false);
    return;
  }
  if (!_Health || !_RegenerateDelayTW.IsEnabled()) return;
  // A positive speed waits for the delay, a negative one drains at once. At speed 10, a frame of
  // 0.02 s adds 0.2.
  if (!_RegenerateDelayTW.IsOver() && RegenerateSpeed >= 0.0f) return;
  // SetCurrentHealth raises HealthChange before it returns; the flag lets the handler tell this
  // step from a change made elsewhere.
  _Stepping = true;
  _Health->SetCurrentHealth(_Health->CurrentHealth() + RegenerateSpeed * Engine::Time::deltaTime());
  _Stepping = false;
}

}  // namespace Tarvo::Framework

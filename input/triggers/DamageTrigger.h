// DamageTrigger: hits whatever stands inside - each collider with an event hub
// once on entry, then once every Interval at the fixed step, for as long as the
// physics engine reports it inside within 2 x Interval. One entry per collider;
// an entry whose collider or hub is gone is dropped. A hit's handler may destroy
// or disable anything (the collider, its hub, other entries, the trigger): the
// walk of the entries goes on safely and hits no entry twice in one step.
// With DecreaseByDistance the damage falls linearly to 0 at Range from the
// trigger's position (Range 0: full at distance 0, none beyond).
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "base/components/HitEventArgs.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "input/triggers/Trigger.h"

namespace Tarvo::Framework {
class EventManager;
class Health;
}  // namespace Tarvo::Framework

namespace Tarvo::Framework::Triggers {

class DamageTrigger : public Trigger {
 public:
  struct ColliderInfo {
    Engine::Ref<EventManager> Events;
    bool HadEvents = false;
    Engine::Ref<Engine::Collider> Collider;
    TimeWatch DamageTW;
    TimeWatch IgnoreTW;
    std::uint32_t Walk = 0;  // the fixed step that last visited it

    // The hub was there and is gone or destroyed.
    bool IsDestroyed() const;
  };

  Engine::Ref<Tarvo::Framework::Health> Owner;
  float Damage = 100.0f;
  float Interval = 1.0f;
  float Range = 3.0f;
  bool DecreaseByDistance = false;
  Tarvo::Framework::HitSource HitSource = HitSource::Enemy;
  Tarvo::Framework::HitType HitType = HitType::None;

  const std::any& UserData() const { return _UserData; }
  void SetUserData(std::any data) { _UserData = std::move(data); }

  bool Contains(const Engine::Collider& collider) const { return IndexOf(collider) >= 0; }
  int IndexOf(const Engine::Collider& collider) const;
  int Count() const { return static_cast<int>(_Colliders.size()); }

  // The damage a collider whose nearest bound point is `distance` away takes.
  float DamageAt(float distance) const;

 protected:
  void Awake() override;
  bool OnEnter(Engine::Collider& other) override;
  void OnExit(Engine::Collider& other) override;
  void OnStay(Engine::Collider& other) override;
  virtual void ApplyDamage(ColliderInfo& entry);
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  // Adds an entry and damages it; -1 when the collider's object has no hub.
  int AddEntry(Engine::Collider& other);
  void RemoveAt(std::size_t index);

  std::vector<ColliderInfo> _Colliders;
  Engine::Ref<Engine::Collider> _ThisCollider;
  std::any _UserData;
  std::uint32_t _Version = 0;  // bumped by every change of _Colliders
  std::uint32_t _Walks = 0;
};

}  // namespace Tarvo::Framework::Triggers

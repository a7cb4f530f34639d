// Actor: the base of every character that takes part in a fight. A Controller on
// one side (ActorType) with aim points on its body (Targets), a sortable
// Distance, and a Targeted event for hunters that aim at it.
//
// Targets are owned by the actor; each holds a plain pointer back to its owner,
// set by the creation hook (or SetActor), valid while the actor lives. An empty
// Targets means "no aim points": the lookups then answer none.
// Ids: GetNewId counts an unsigned 16-bit generator (1 first after load, 102
// after ResetIdGenerator, wrapping to 0 after 65535); the kit never calls it.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "base/collections/Comparers.h"
#include "base/components/HitEventArgs.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "gamekit/Controller.h"
#include "gamekit/game/ActorType.h"

namespace Tarvo::Framework::Managers {
class CacheBehavior;
class InventoryItem;
}

namespace Tarvo::Game {

class Actor : public Framework::Controller, public Framework::IDistance {
 public:
  // One aim point of the body.
  class ActorTarget {
   public:
    Engine::Ref<Engine::Transform> Target;
    Framework::HitBone Bone = Framework::HitBone::Hips;

    Actor* Owner() const { return _Actor.Get(); }
    void SetActor(Actor* actor) { _Actor = actor; }
    // The target's world position; else the owner's; else zero.
    Engine::Vector3 Position() const;

   private:
    Engine::Ref<Actor> _Actor;
  };

  std::vector<ActorTarget> Targets;
  // (hunter, isTarged)
  Engine::Event<Actor*, bool> Targeted;

  float Distance() const override { return _Distance; }
  void SetDistance(float distance) override { _Distance = distance; }
  virtual Game::ActorType ActorType() const = 0;
  virtual int ActorTypeVariation() const { return 0; }
  virtual float DistanceToPlayer() const { return std::numeric_limits<float>::max(); }
  virtual Engine::Vector3 Velocity() const { return {}; }

  static void ResetIdGenerator();
  static std::uint16_t GetNewId();

  // The first target on `bone`; none when there is none.
  const ActorTarget* GetTarget(Framework::HitBone bone) const;
  // The first on `bone`, else the first AnyBone target, else the first; none when empty.
  const ActorTarget* GetTargetOrAny(Framework::HitBone bone) const;
  void TargetOn(Actor* hunter, bool isTarged);

  // The actor to credit with a hit: the hitter's actor (object or parents), else
  // the owner of the hitter's inventory item, else the owner of the shooting
  // weapon's item. None for a missing hit.
  static Actor* FindHitter(const Framework::HitEventArgs* hit);
  // The actor on the item's inventory object or its parents; none without group or inventory.
  static Actor* FindHitter(const Framework::Managers::InventoryItem* item);

  // Alive: not dead by its Health (an actor without Health counts as alive) and
  // not waiting in its object pool. A body: dead and not waiting in its pool.
  bool IsAlive() const;
  bool IsBody() const;

 protected:
  void Awake() override;
  void GetReferences() override;
  void OnComponentDestroyed(const Engine::Component& component) override;

 private:
  bool IsPooled() const;
  float _Distance = 0.0f;
  // The pool marker of its object, fetched once: the alive queries run every frame.
  const Framework::Managers::CacheBehavior* _Cache = nullptr;  // not a Ref: on its own object, forgotten in OnComponentDestroyed
  static inline std::uint16_t _IdGenerator = 0;
};

}  // namespace Tarvo::Game

// Controller: the base of every controllable character or object. It carries an
// optional behaviour tree (never driven here: derived classes decide when it
// updates), an id, its object's Health and the Spawner that made it. It registers
// with the application root's controller managers from its start to its destroy,
// and tells its spawner of its end once, whichever of death, pooling or
// destruction comes first. Pooling or destroying it also resets its tree, so a
// shared access key it holds is given back.
#pragma once

#include <cstdint>
#include <memory>

#include "base/components/CacheEventArgs.h"
#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {

namespace AI {
class BehaviorTree;
}
class Health;
class Spawner;

class IBehavioural {
 public:
  virtual ~IBehavioural() = default;
  virtual AI::BehaviorTree* Behavior() const = 0;
};

class Controller : public DynamicBehaviour, public IBehavioural {
 public:
  AI::BehaviorTree* Behavior() const override { return _Behavior.get(); }
  // Resets the tree it replaces.
  void SetBehavior(std::shared_ptr<AI::BehaviorTree> tree);
  std::uint16_t Id = 0;
  // Its object's Health, found at its references; none once that is destroyed.
  Tarvo::Framework::Health* Health() const { return _Health; }
  // Empty once told of the end, or when the spawner is gone.
  Tarvo::Framework::Spawner* Spawner() const;
  void SetSpawner(Tarvo::Framework::Spawner* spawner);
  virtual bool Registerable() const { return true; }
  void DestroySelf() override;

 protected:
  void Start() override;
  void GetReferences() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void OnDestroy() override;
  void OnComponentDestroyed(const Engine::Component& component) override;
  virtual void OnSpawned() {}
  virtual void Events_Die(Engine::Object* sender, const Engine::EventArgs& args);
  virtual void Events_Hit(Engine::Object* sender, const HitEventArgs& args) {}
  virtual void Events_Cached(Engine::Object* sender, const CacheEventArgs& args);

 private:
  void NotifySpawner();
  void ResetBehavior();

  std::shared_ptr<AI::BehaviorTree> _Behavior;
  // The alive queries read it for every actor of a side every frame: held by
  // address to spare the life check.
  Tarvo::Framework::Health* _Health = nullptr;  // not a Ref: on its own object, forgotten in OnComponentDestroyed
  Engine::Ref<Tarvo::Framework::Spawner> _Spawner;
  bool _Registered = false;
};

}  // namespace Tarvo::Framework

// Trigger: the base of trigger volumes. It filters the physics engine's trigger
// notices for its object by the other collider's tag (no tags: every collider)
// and hands accepted ones to OnEnter, OnStay and OnExit. Entries that OnEnter
// counts use up TriggerCount unless Unlimite; at 0 entries and exits are
// ignored while stays still arrive. A disabled trigger ignores every notice. An
// exception thrown by a subclass's handler is logged and the physics step goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/physics/CollisionListener.h"

namespace Engine {
class Collider;
}

namespace Tarvo::Framework::Triggers {

class Trigger : public StaticBehaviour, public Engine::CollisionListener {
 public:
  std::vector<std::string> Tags{"Player"};
  std::int32_t TriggerCount = 1;
  bool Unlimite = false;

 protected:
  void Awake() override;
  // Whether the entry counts against TriggerCount.
  virtual bool OnEnter(Engine::Collider& other) { return false; }
  virtual void OnExit(Engine::Collider& other) {}
  virtual void OnStay(Engine::Collider& other) {}

 private:
  void OnTriggerEnter(Engine::Collider& other) final;
  void OnTriggerStay(Engine::Collider& other) final;
  void OnTriggerExit(Engine::Collider& other) final;
  bool Matches(const Engine::Collider& other) const;
};

}  // namespace Tarvo::Framework::Triggers

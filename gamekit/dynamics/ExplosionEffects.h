// What a death throws about. ExplosionSpread scatters pieces when the watched
// object dies: at least MinMax.Min of them, each further one less likely, pushed
// out by an explosion force. ThrowUp throws its object up on a ballistic arc (on
// Go, on enable, or at its death) and lands it back at the height it started from.
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/MinMax.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tarvo::Framework {
class EventManager;
}

namespace Tarvo::Framework::Dynamics {

class ExplosionSpread : public StaticBehaviour {
 public:
  Engine::Ref<EventManager> Explosive;
  std::vector<Engine::Ref<Engine::SceneObject>> SpreadObjects;
  MinMax SpreadCount{2, 6};
  float SpreadOffset = 0.2f;
  float ExplosionRadius = 0.3f;
  float ExplosionForce = 20.0f;
  float UpwardsModifier = 3.0f;

  void Events_Die(Engine::Object* sender, const Engine::EventArgs& args);
  virtual Engine::SceneObject* SpawnSpreadObject(const Engine::Ref<Engine::SceneObject>& prefab);

 protected:
  void HookEvents() override;
  void UnhookEvents() override;
};

class ThrowUp : public DynamicBehaviour {
 public:
  float Gravity = 10.0f;
  float Force = 5.0f;
  bool SimulateOnDie = false;

  void Go();
  virtual void Events_Die(Engine::Object* sender, const Engine::EventArgs& args) { Go(); }

 protected:
  void OnEnable() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void Start() override;
  void Update() override;

 private:
  float _ElapsedTime = 0.0f;
  float _HeightOnExplosion = 0.0f;
  float _HalfGravity = -5.0f;
};

}  // namespace Tarvo::Framework::Dynamics

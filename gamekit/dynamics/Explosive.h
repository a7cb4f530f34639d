// Explosive: turns a dying object into explosions at its explosion positions,
// credited to whoever dealt the last hit, then returns the object to the pool after
// DestroyDelay (a negative delay keeps it). ExplosiveObject adds a fuse: below a
// health threshold it burns (fires shown, health draining) until it explodes, and
// wreckage is shown at its death. Disabled until the death: the per-frame step only
// counts the destroy delay.
#pragma once

#include <any>
#include <optional>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework {
class Health;
class HealthRegenerator;
class HealthChangeEventArgs;
}  // namespace Tarvo::Framework

namespace Tarvo::Framework::Dynamics {

class Explosive : public DynamicBehaviour {
 public:
  Engine::Ref<Engine::SceneObject> ExpPrefab;
  std::vector<Engine::Ref<Engine::Transform>> ExpPositions;
  bool OrientToExpPosition = false;
  float DestroyDelay = 0.0f;
  std::any UserData;

  virtual void Events_Die(Engine::Object* sender, const Engine::EventArgs& args);
  virtual void SpawnExplosionPrefab(Engine::Transform& position);

 protected:
  void Awake() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void Start() override;
  void Update() override;

 private:
  TimeWatch _DestroyTW;
};

class ExplosiveObject : public Explosive {
 public:
  Engine::Ref<Tarvo::Framework::Health> Health;
  std::vector<Engine::Ref<Engine::SceneObject>> ExplodedObjects;
  std::optional<std::vector<Engine::Ref<Engine::Transform>>> FirePositions;
  Engine::Ref<Engine::SceneObject> FirePrefab;
  float FireHealthThreshold = 50.0f;
  float FireDamageSpeed = 5.0f;

  bool IsBurning() const { return _ReachThreshold; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& Fires() const { return _DamageFireInstances; }
  void Events_Die(Engine::Object* sender, const Engine::EventArgs& args) override;

 protected:
  void Awake() override;
  void GetReferences() override;
  void OnDestroy() override;

 private:
  void Health_HealthChange(Engine::Object* sender, const HealthChangeEventArgs& args);
  void ShowWreckage();

  std::vector<Engine::Ref<Engine::SceneObject>> _DamageFireInstances;
  bool _ReachThreshold = false;
  Engine::Ref<HealthRegenerator> _HealthRegenerator;
};

}  // namespace Tarvo::Framework::Dynamics

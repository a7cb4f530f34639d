// Spawner feeds: where and what a Spawner makes next. SpawnerFeed picks a location
// (in turn or at random, with an optional offset along its right axis); without
// locations it is its own. RandomSpawnerFeed picks a template by weight. A missing
// or empty Objects list gives data without a template, which the spawner refuses.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework {

struct SpawnData {
  Engine::Ref<Engine::SceneObject> Prefab;
  Engine::Vector3 Position;
  Engine::Quaternion Rotation = Engine::Quaternion::identity;
  std::any UserData;
  std::uint16_t ControllerId = 0;
};

class SpawnerFeed : public StaticBehaviour {
 public:
  std::vector<Engine::Ref<Engine::Transform>> Locations;
  bool CycleLocations = false;
  float SpawnRadius = 0.0f;
  int LastSpawnLocationIndex = -1;

  virtual SpawnData GetNext() = 0;
  virtual void GetNextLocation(Engine::Vector3& position, Engine::Quaternion& rotation);
  Engine::Vector3 CenterOfLocations() const;

 protected:
  void Awake() override;
  void OnEnable() override;
};

struct SpawnObject {
  std::string Name;
  Engine::Ref<Engine::SceneObject> Prefab;
  float Weight = 1.0f;
};

class RandomSpawnerFeed : public SpawnerFeed {
 public:
  // Null entries and negative weights are refused when the weights are made.
  std::optional<std::vector<std::shared_ptr<SpawnObject>>> Objects;
  float TotalWeight() const { return _TotalWeight; }
  SpawnData GetNext() override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ComputeWeights();
  std::vector<float> _Weights;
  float _TotalWeight = 0.0f;
};

}  // namespace Tarvo::Framework

#include "gamekit/SpawnerFeed.h"

#include "base/helpers/Utility.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework {

void SpawnerFeed::Awake() {
  StaticBehaviour::Awake();
  if (Locations.empty()) Locations = {Engine::Ref<Engine::Transform>(transform())};
}

void SpawnerFeed::OnEnable() {
  StaticBehaviour::OnEnable();
  LastSpawnLocationIndex = -1;
}

void SpawnerFeed::GetNextLocation(Engine::Vector3& position, Engine::Quaternion& rotation) {
  const Engine::Transform* at = &transform();
  if (!Locations.empty()) {
    const int count = static_cast<int>(Locations.size());
    const int index = CycleLocations ? (LastSpawnLocationIndex + 1) % count : Engine::Random::Range(0, count);
    LastSpawnLocationIndex = index;
    if (const Engine::Transform* location = Locations[static_cast<size_t>(index)].Get()) {
      at = location;
    } else {
      Engine::Log::Warning("The spawn location " + std::to_string(index) + " of '" + gameObject().Name() +
                           "' is gone; the feed's own place is used");
    }
  }
  rotation = at->rotation();
  position = at->position();
  if (SpawnRadius > 0) position += rotation * Engine::Vector3(Engine::Random::Range(0.0f, SpawnRadius), 0, 0);
}

Engine::Vector3 SpawnerFeed::CenterOfLocations() const {
  Engine::Vector3 sum;
  int count = 0;
  for (const auto& location : Locations) {
    if (const Engine::Transform* t = location.Get()) {
      sum += t->position();
      ++count;
    }
  }
  return count == 0 ? transform().position() : sum / static_cast<float>(count);
}

void RandomSpawnerFeed::Awake() {
  SpawnerFeed::Awake();
  ComputeWeights();
}

void RandomSpawnerFeed::OnEnable() {
  SpawnerFeed::OnEnable();
  ComputeWeights();
}

void RandomSpawnerFeed::ComputeWeights() {
  _Weights.clear();
  _TotalWeight = 0.0f;
  if (!Objects) return;
  for (const auto& entry : *Objects) {
    if (!entry) throw Engine::ArgumentNullException("SpawnObject is null");
    if (entry->Weight < 0) {
      throw Engine::ArgumentOutOfRangeException("element weight must be greater than or equal to zero (Parameter 'weights')");
    }
    _Weights.push_back(entry->Weight);
    _TotalWeight += entry->Weight;
  }
}

SpawnData RandomSpawnerFeed::GetNext() {
  SpawnData data;
  GetNextLocation(data.Position, data.Rotation);
  const int index = Utility::RandomByChance(_Weights, _TotalWeight);
  // No objects (or weights made before a failure): data without a template.
  if (Objects && index >= 0 && index < static_cast<int>(Objects->size()) &&
      index < static_cast<int>(_Weights.size())) {
    if (const auto& entry = (*Objects)[static_cast<size_t>(index)]) data.Prefab = entry->Prefab;
  }
  return data;
}

}  // namespace Tarvo::Framework

#include "gamekit/dynamics/ExplosionEffects.h"

#include <algorithm>

#include "base/components/EventManager.h"
#include "base/managers/CacheManager.h"
#include "core/Global.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tarvo::Framework::Dynamics {

// --- ExplosionSpread -----------------------------------------------------------------

void ExplosionSpread::HookEvents() {
  StaticBehaviour::HookEvents();
  if (EventManager* e = Explosive.Get()) e->Die.Add(this, &ExplosionSpread::Events_Die);
}

void ExplosionSpread::UnhookEvents() {
  StaticBehaviour::UnhookEvents();
  if (EventManager* e = Explosive.Get()) e->Die.Remove(this, &ExplosionSpread::Events_Die);
}

void ExplosionSpread::Events_Die(Engine::Object*, const Engine::EventArgs&) {
  if (SpreadObjects.empty()) return;
  const int count = static_cast<int>(SpreadObjects.size());
  for (int n = 0; SpreadCount.Random() > static_cast<float>(n); ++n) {
    SpawnSpreadObject(SpreadObjects[static_cast<size_t>(Engine::Random::Range(0, count))]);
  }
}

Engine::SceneObject* ExplosionSpread::SpawnSpreadObject(const Engine::Ref<Engine::SceneObject>& prefab) {
  Engine::SceneObject* templ = prefab.Get();
  if (templ == nullptr) return nullptr;
  const Engine::Vector3 centre = transform().position();
  Engine::Vector3 u;
  Engine::Random::onUnitSphere(u.x, u.y, u.z);
  Engine::Vector3 at = centre + u * SpreadOffset;
  at.y = centre.y + std::max(SpreadOffset * u.y, 0.2f);
  Engine::SceneObject* piece = Managers::CacheManager::Spawn(prefab, at, templ->transform().rotation(), true);
  if (piece == nullptr) return nullptr;
  if (auto* body = piece->GetComponent<Engine::Rigidbody>()) {
    body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, UpwardsModifier);
  }
  return piece;
}

// --- ThrowUp -------------------------------------------------------------------------

void ThrowUp::Go() {
  SetEnabled(true);
  _ElapsedTime = 0.0f;
  _HalfGravity = -0.5f * Gravity;
}

void ThrowUp::OnEnable() {
  DynamicBehaviour::OnEnable();
  _ElapsedTime = 0.0f;
  _HalfGravity = -0.5f * Gravity;
}

void ThrowUp::HookEvents() {
  DynamicBehaviour::HookEvents();
  if (SimulateOnDie && Events() != nullptr) Events()->Die.Add(this, &ThrowUp::Events_Die);
}

void ThrowUp::UnhookEvents() {
  DynamicBehaviour::UnhookEvents();
  if (SimulateOnDie && Events() != nullptr) Events()->Die.Remove(this, &ThrowUp::Events_Die);
}

void ThrowUp::Start() {
  DynamicBehaviour::Start();
  _HeightOnExplosion = transform().position().y;
}

void ThrowUp::Update() {
  if (Global::IsGamePaused) return;
  _ElapsedTime += Engine::Time::deltaTime();
  const float t = _ElapsedTime;
  float y = _HeightOnExplosion + t * (Force + t * _HalfGravity);
  if (y < _HeightOnExplosion) {
    SetEnabled(false);
    y = _HeightOnExplosion;
  }
  const Engine::Vector3 p = transform().position();
  transform().SetPosition(Engine::Vector3(p.x, y, p.z));
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Dynamics

/*
 * Drives an object from its death to its return to the pool. The Die event lands in Events_Die,
 * which spawns an explosion at each position still alive, then starts the timer and enables the
 * component so that Update can poll it. ExplosiveObject puts a burning stage in front: a health
 * change at or below the threshold lights fires and turns the regenerator into a drain, which can
 * itself bring on the death. Its Events_Die runs the base step first, then gives the fires back
 * and shows the wreckage.
 */
#include "gamekit/dynamics/Explosive.h"

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/managers/CacheManager.h"
#include "core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "gamekit/dynamics/Explosion.h"
#include "gamekit/dynamics/ExplosionParams.h"

namespace Tarvo::Framework::Dynamics {

// --- Explosive -----------------------------------------------------------------------

void Explosive::Awake() {
  DynamicBehaviour::Awake();
  // Positions set beforehand are kept; with none, the object explodes at its own transform.
  if (ExpPositions.empty()) ExpPositions = {Engine::Ref<Engine::Transform>(transform())};
  SetEnabled(false);  // its step counts only after a death
}

void Explosive::HookEvents() {
  DynamicBehaviour::HookEvents();
  // Events_Die is virtual, so this one subscription also reaches the override in ExplosiveObject.
  // UnhookEvents must name the same object and method to remove it.
  if (Events() != nullptr) Events()->Die.Add(this, &Explosive::Events_Die);
}

void Explosive::UnhookEvents() {
  DynamicBehaviour::UnhookEvents();
  if (Events() != nullptr) Events()->Die.Remove(this, &Explosive::Events_Die);
}

void Explosive::Start() {
  DynamicBehaviour::Start();
  if (Global* root = Global::Instance()) root->Initialize(this);
}

void Explosive::Events_Die(Engine::Object*, const Engine::EventArgs&) {
  if (ExpPrefab) {
    // Refs: spawning may run hooks that destroy positions of this chain.
    const std::vector<Engine::Ref<Engine::Transform>> positions = ExpPositions;
    for (const auto& position : positions) {
      if (Engine::Transform* at = position.Get()) SpawnExplosionPrefab(*at);
    }
  }
  // A delay of 0 still goes through the timer, so the object is handed back from Update and not
  // from inside the Die event, where other handlers may still need it.
  if (DestroyDelay >= 0) {
    _DestroyTW.Begin(DestroyDelay);
    SetEnabled(true);
  } else {
    SetEnabled(false);
  }
}

void Explosive::SpawnExplosionPrefab(Engine::Transform& position) {
  Engine::SceneObject* prefab = ExpPrefab.Get();
  // Looked up again for each position, since an earlier spawn may have run code that destroyed the
  // prefab.
  if (prefab == nullptr) return;
  const Engine::Quaternion rotation = OrientToExpPosition ? position.rotation() : prefab->transform().rotation();
  // Spawned inactive, so that the credit and UserData are in place before SetActive(true) lets the
  // explosion run.
  Engine::SceneObject* spawned = Managers::CacheManager::Spawn(ExpPrefab, position.position(), rotation, false);
  if (spawned == nullptr) return;
  const Tarvo::Framework::Health* health = gameObject().GetComponent<Tarvo::Framework::Health>();
  Explosion* explosion = spawned->GetComponent<Explosion>();
  // Without a Health, a last hit or an Explosion component the spawned object is still activated
  // below, but gets neither credit nor UserData.
  if (health != nullptr && health->LastHit() != nullptr && explosion != nullptr) {
    const HitEventArgs& last = *health->LastHit();
    explosion->Config(last.Hitter(), last.Shooter(), last.Source(), last.Tag().value_or(""),
                      gameObject().GetComponent<ExplosionParams>());
    explosion->UserData = UserData;
  }
  spawned->SetActive(true);
}

void Explosive::Update() {
  // While the game is paused neither the timer check nor the base step runs.
  if (Global::IsGamePaused) return;
  if (_DestroyTW.IsEnabledAndOver()) {
    // The timer is ended and the component disabled before the hand-over, so a reused object does
    // not start with a finished timer and get returned again.
    _DestroyTW.End();
    SetEnabled(false);
    Managers::CacheManager::DestroyCache(Engine::Ref<Engine::SceneObject>(gameObject()));
  }
  DynamicBehaviour::Update();
}

// --- ExplosiveObject -----------------------------------------------------------------

void ExplosiveObject::GetReferences() {
  Explosive::GetReferences();
  // A Health assigned beforehand wins over the object's own. The regenerator is then looked up on
  // the Health's object, which may be a different one. Awake relies on both being resolved.
  if (!Health) {
    if (auto* own = gameObject().GetComponent<Tarvo::Framework::Health>()) Health = Engine::Ref<Tarvo::Framework::Health>(*own);
  }
  if (Tarvo::Framework::Health* h = Health.Get()) {
    _HealthRegenerator = h->gameObject().GetComponent<HealthRegenerator>();
  } else {
    Engine::Log::Warning("ExplosiveObject should have Health component in same GameObject to work correctlly");
  }
}

void ExplosiveObject::Awake() {
  Explosive::Awake();
  if (Tarvo::Framework::Health* h = Health.Get()) {
    // The regenerator rests until the threshold is reached; Health_HealthChange gives it its speed
    // and enables it.
    if (_HealthRegenerator != nullptr) {
      _HealthRegenerator->RegenerateSpeed = 0;
      _HealthRegenerator->SetEnabled(false);
    }
    _ReachThreshold = false;
    h->HealthChange.Add(this, &ExplosiveObject::Health_HealthChange);
  }
  // Only an unset list falls back to the object's own transform. A list that is set but empty
  // stays empty and means no fires.
  if (!FirePositions) FirePositions = std::vector<Engine::Ref<Engine::Transform>>{Engine::Ref<Engine::Transform>(transform())};
  for (const auto& obj : ExplodedObjects) {
    if (obj) obj->SetActive(false);
  }
}

void ExplosiveObject::Health_HealthChange(Engine::Object*, const HealthChangeEventArgs&) {
  Tarvo::Framework::Health* h = Health.Get();
  // The threshold itself counts: with 50, a health of 51 does nothing and 50 starts the fire. The
  // flag is set before anything else happens, so the health changes caused by the drain return
  // here and do not light more fires.
  if (_ReachThreshold || h == nullptr || h->CurrentHealth() > FireHealthThreshold) return;
  _ReachThreshold = true;
  if (FireDamageSpeed != 0) {
    if (_HealthRegenerator != nullptr) {
      // The sign of the setting does not matter: 5 and -5 both give -5, a loss of health. A speed
      // of 0 shows fire without any drain.
      _HealthRegenerator->RegenerateSpeed = -std::abs(FireDamageSpeed);
      _HealthRegenerator->SetEnabled(true);
    } else {
      Engine::Log::Warning("an explosive object with FireDamageSpeed must have a HealthRegenerator component attached to Health");
    }
  }
  h->SetEnabled(true);
  if (!FirePrefab || !FirePositions) return;
  for (const auto& position : *FirePositions) {
    Engine::Transform* at = position.Get();
    if (at == nullptr) continue;
    Engine::SceneObject* fire = Managers::CacheManager::Spawn(FirePrefab, at->position(), at->rotation(), true);
    if (fire == nullptr) continue;
    fire->SetParent(&at->gameObject(), true);
    // Remembered so that Events_Die can return these fires to the pool.
    _DamageFireInstances.emplace_back(*fire);
  }
}

void ExplosiveObject::ShowWreckage() {
  for (const auto& obj : ExplodedObjects) {
    // Runs at death and again from OnDestroy; pieces already active are left alone the second
    // time.
    if (obj && !obj->ActiveSelf()) obj->SetActive(true);
  }
}

void ExplosiveObject::Events_Die(Engine::Object* sender, const Engine::EventArgs& args) {
  Explosive::Events_Die(sender, args);
  for (Engine::Collider* c : gameObject().GetComponents<Engine::Collider>()) c->SetEnabled(false);
  for (const auto& fire : _DamageFireInstances) {
    if (Engine::SceneObject* f = fire.Get()) {
      // Detached first, so that the fire does not go to the pool as a child of the dying object.
      f->SetParent(nullptr, true);
      Managers::CacheManager::DestroyCache(fire);
    }
  }
  _DamageFireInstances.clear();
  ShowWreckage();
}

void ExplosiveObject::OnDestroy() {
  // Also covers an object that is destroyed without having died.
  ShowWreckage();
  if (Tarvo::Framework::Health* h = Health.Get()) h->HealthChange.Remove(this, &ExplosiveObject::Health_HealthChange);
  Explosive::OnDestroy();
}

}  // namespace Tarvo::Framework::Dynamics

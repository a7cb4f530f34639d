/*
 * Ties a controller's life to its spawner and to the global registration. Death, pooling,
 * destruction and DestroySelf all go through NotifySpawner, which drops the spawner link after the
 * first report, so later ones do nothing. Pooling and destruction also reset the behaviour tree;
 * death alone leaves it as it is.
 */
#include "gamekit/Controller.h"

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "gamekit/Spawner.h"
#include "gamekit/ai/BehaviorTree.h"

namespace Tarvo::Framework {

void Controller::SetBehavior(std::shared_ptr<AI::BehaviorTree> tree) {
  if (_Behavior) _Behavior->Reset();
  _Behavior = std::move(tree);
}

Tarvo::Framework::Spawner* Controller::Spawner() const { return _Spawner.Get(); }

void Controller::SetSpawner(Tarvo::Framework::Spawner* spawner) {
  _Spawner = spawner != nullptr ? Engine::Ref<Tarvo::Framework::Spawner>(*spawner) : Engine::Ref<Tarvo::Framework::Spawner>();
  // Runs for a null spawner too, so an override has to check Spawner() before using it.
  OnSpawned();
}

void Controller::Start() {
  DynamicBehaviour::Start();
  if (Registerable()) {
    Global::Register(Engine::Ref<Controller>(*this));
    // OnDestroy goes by this flag, not by Registerable(), whose answer may differ by then or which
    // may never have been asked.
    _Registered = true;
  }
}

void Controller::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Health = gameObject().GetComponent<Tarvo::Framework::Health>();
}

void Controller::OnComponentDestroyed(const Engine::Component& component) {
  DynamicBehaviour::OnComponentDestroyed(component);
  // Only the address is compared; kept any longer, the raw pointer would dangle.
  if (&component == _Health) _Health = nullptr;
}

void Controller::HookEvents() {
  DynamicBehaviour::HookEvents();
  if (Events() == nullptr) return;
  Events()->Die.Add(this, &Controller::Events_Die);
  Events()->Hit.Add(this, &Controller::Events_Hit);
  Events()->Cached.Add(this, &Controller::Events_Cached);
}

void Controller::UnhookEvents() {
  DynamicBehaviour::UnhookEvents();
  if (Events() == nullptr) return;
  Events()->Die.Remove(this, &Controller::Events_Die);
  Events()->Hit.Remove(this, &Controller::Events_Hit);
  Events()->Cached.Remove(this, &Controller::Events_Cached);
}

void Controller::NotifySpawner() {
  Tarvo::Framework::Spawner* spawner = _Spawner.Get();
  if (spawner == nullptr) {
    _Spawner = {};
    return;
  }
  spawner->NotifySpawnedObjectIsDead(gameObject());
  _Spawner = {};
  // Called again with the link already empty: for an override this marks the end of the spawner's
  // hold, not a new spawn.
  OnSpawned();
}

void Controller::ResetBehavior() {
  if (_Behavior) _Behavior->Reset();
}

void Controller::Events_Die(Engine::Object*, const Engine::EventArgs&) { NotifySpawner(); }

void Controller::Events_Cached(Engine::Object*, const CacheEventArgs&) {
  NotifySpawner();
  ResetBehavior();
}

void Controller::OnDestroy() {
  NotifySpawner();
  ResetBehavior();
  if (_Registered) {
    Global::UnRegister(Engine::Ref<Controller>(*this));
    _Registered = false;
  }
  DynamicBehaviour::OnDestroy();
}

void Controller::DestroySelf() {
  NotifySpawner();
  DynamicBehaviour::DestroySelf();
}

}  // namespace Tarvo::Framework

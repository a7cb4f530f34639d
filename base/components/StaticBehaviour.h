// StaticBehaviour and DynamicBehaviour: the component bases of the framework.
// Life cycle, driven by the engine's hooks:
//   1 creation (Awake): IsDestroyed := false, GetReferences(), HookEvents()
//   2 enable (OnEnable): IsDestroyed := false; handlers are NOT hooked again
//   3 start / step (DynamicBehaviour only; empty)
//   4 disable: nothing - a pooled object keeps its handlers while idle
//   5 destroy (OnDestroy): UnhookEvents() once, then IsDestroyed := true
// Components end themselves with DestroySelf(), which goes through the object
// pool: a pooled object is recycled (stays hooked), any other one is destroyed.
// Events and Rigidbody are weak sibling handles, empty when absent or destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Tarvo::Framework {

class EventManager;

class StaticBehaviour : public Engine::Component {
 public:
  EventManager* Events() const { return _Events.Get(); }
  void SetEvents(EventManager* events);
  bool IsDestroyed() const { return _IsDestroyed; }
  void SetIsDestroyed(bool destroyed) { _IsDestroyed = destroyed; }
  Engine::Rigidbody* Rigidbody() const { return _Rigidbody.Get(); }
  void SetRigidbody(Engine::Rigidbody* rigidbody) { _Rigidbody = rigidbody; }
  void ReplaceRigidbody(Engine::Rigidbody* rigidbody) { _Rigidbody = rigidbody; }

  // Ends the component through the object pool; nothing once destroyed.
  virtual void DestroySelf();

 protected:
  void Awake() override;
  void OnEnable() override;
  // Subscribe here (base first); remove exactly those in UnhookEvents.
  virtual void HookEvents() {}
  virtual void UnhookEvents() {}
  // Fetch sibling components here (base first).
  virtual void GetReferences();
  void OnDestroy() override;

 private:
  Engine::Ref<EventManager> _Events;
  bool _IsDestroyed = false;
  Engine::Ref<Engine::Rigidbody> _Rigidbody;
};

class DynamicBehaviour : public StaticBehaviour {
 protected:
  void Start() override {}
  // Derived steps call the base first.
  void Update() override {}
};

}  // namespace Tarvo::Framework

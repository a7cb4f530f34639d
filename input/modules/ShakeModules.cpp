/*
 * Passes a shake request placed at the object's own position either to one chosen receiver or to
 * the ShakeAll broadcast, prompted by a Die event or by enabling.
 */
#include "input/modules/ShakeModules.h"

#include "base/components/EventManager.h"
#include "engine/core/Transform.h"
#include "input/shake/CameraShake.h"

namespace Tarvo::Framework::Modules {

void ShakeOnDie::OnValidate() {
  if (Shake) Shake->Validate();
}

void ShakeOnDie::HookEvents() {
  StaticBehaviour::HookEvents();
  if (EventManager* events = Events()) {
    events->Die.Add(this, &ShakeOnDie::Events_Die);
    _HookedEvents = events;
  }
}

void ShakeOnDie::UnhookEvents() {
  StaticBehaviour::UnhookEvents();
  // Removes from the hub remembered when hooking, not from a fresh Events() call, so the handler
  // leaves the same hub it was added to.
  if (EventManager* events = _HookedEvents.Get()) events->Die.Remove(this, &ShakeOnDie::Events_Die);
  _HookedEvents.Reset();
}

void ShakeOnDie::Events_Die(Engine::Object*, const Engine::EventArgs&) {
  CameraShake::RaiseShakeAll(this, Shake, transform().position());
}

void ShakeOnEnable::OnValidate() {
  if (Shake) Shake->Validate();
}

void ShakeOnEnable::OnEnable() {
  StaticBehaviour::OnEnable();
  if (ShakeReceiver* receiver = Receiver.Get()) {
    receiver->Shake(Shake, transform().position());
    return;
  }
  CameraShake::RaiseShakeAll(this, Shake, transform().position());
}

}  // namespace Tarvo::Framework::Modules

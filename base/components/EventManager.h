// EventManager: the per-object event hub of the hit and health model. Three
// multicast events - Hit, Die and Cached (raised by the object pool when the
// object returns to it). Subscribers add in HookEvents and remove in
// UnhookEvents; handlers run in subscription order; a raise with no handler
// costs one test and a raise allocates nothing. A throwing handler stops the raise.
#pragma once

#include "base/components/CacheEventArgs.h"
#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"

namespace Tarvo::Framework {

using HitEventHandler = void(Engine::Object* sender, const HitEventArgs& args);

class EventManager : public StaticBehaviour {
 public:
  Engine::Event<Engine::Object*, const HitEventArgs&> Hit;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> Die;
  Engine::Event<Engine::Object*, const CacheEventArgs&> Cached;

  void RaiseHit(Engine::Object* sender, const HitEventArgs& args) {
    if (!Hit.Empty()) Hit.Raise(sender, args);
  }
  void RaiseDie(Engine::Object* sender, const Engine::EventArgs& e) {
    if (!Die.Empty()) Die.Raise(sender, e);
  }
  void RaiseCached(Engine::Object* sender, const CacheEventArgs& args) {
    if (!Cached.Empty()) Cached.Raise(sender, args);
  }
};

}  // namespace Tarvo::Framework

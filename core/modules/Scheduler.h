// Scheduler: runs work after a delay - an action, or switching a component or a
// scene object on or off. One Scheduler component in the scene serves every
// request made through the static operations; each request is a routine on it
// that waits the delay in scaled time (so nothing comes due at time scale 0) and
// then does its work, never inside the call that asked for it, even for a delay
// of 0. Without a live scheduler requests are dropped silently. Deactivating or
// destroying the scheduler's object drops what is pending. A target destroyed
// meanwhile is skipped. No queue, no ordering beyond wake-up times, no cancelling.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class SceneObject;
}

namespace Tarvo::Framework::Modules {

class Scheduler : public Engine::Component {
 public:
  // A null action is waited for and then skipped.
  static void Action(float delay, std::function<void()> action);
  static void Enable(Engine::Component* behaviour, float delay, bool enable);
  static void Enable(Engine::Component* behaviour, float delay);
  static void Disable(Engine::Component* behaviour, float delay);
  static void Activate(Engine::SceneObject* obj, float delay, bool active);
  static void Activate(Engine::SceneObject* obj, float delay);
  static void Deactivate(Engine::SceneObject* obj, float delay);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Request(float delay, std::function<void()> work);
  static Engine::Routine DoAction(float delay, std::function<void()> action);

  static Engine::Ref<Scheduler> _Instance;
};

}  // namespace Tarvo::Framework::Modules

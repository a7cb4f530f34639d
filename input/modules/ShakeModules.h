// ShakeOnDie and ShakeOnEnable: modules that raise a camera shake from their
// object's world position - when the object's event hub reports Die, and each
// time the module is enabled (to its Receiver, else to every camera). The
// request is shared with the receivers; OnValidate clamps it as the editor does.
#pragma once

#include <memory>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "input/shake/CameraShakeParams.h"

namespace Tarvo::Framework {
class EventManager;
class ShakeReceiver;
}

namespace Tarvo::Framework::Modules {

class ShakeOnDie : public StaticBehaviour {
 public:
  std::shared_ptr<CameraShakeParams> Shake = std::make_shared<CameraShakeParams>();

  void OnValidate();

 protected:
  void HookEvents() override;
  void UnhookEvents() override;

 private:
  void Events_Die(Engine::Object* sender, const Engine::EventArgs& e);
  Engine::Ref<EventManager> _HookedEvents;
};

class ShakeOnEnable : public StaticBehaviour {
 public:
  Engine::Ref<ShakeReceiver> Receiver;
  std::shared_ptr<CameraShakeParams> Shake = std::make_shared<CameraShakeParams>();

  void OnValidate();

 protected:
  void OnEnable() override;
};

}  // namespace Tarvo::Framework::Modules

// The trigger volumes that act once on an accepted entry: switch objects on or
// off or enable components after a delay (scaled time; a second entry restarts
// the delay), shake every camera, start a slow motion, send a named message.
// Missing references log the warnings below and the entry still counts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "input/shake/CameraShakeParams.h"
#include "input/slowmotion/SlowMotion.h"
#include "input/triggers/SendMessageParameter.h"
#include "input/triggers/Trigger.h"

namespace Engine {
class Component;
class Object;
class SceneObject;
}  // namespace Engine

namespace Tarvo::Framework::Triggers {

class ActivateTrigger : public Trigger {
 public:
  std::vector<Engine::Ref<Engine::SceneObject>> Objects;
  bool Active = true;
  float Delay = 0.0f;

 protected:
  bool OnEnter(Engine::Collider& other) override;
  void Update() override;

 private:
  TimeWatch _DelayTW;
};

class EnableTrigger : public Trigger {
 public:
  std::vector<Engine::Ref<Engine::Component>> Behaviours;
  bool Enable = true;
  float Delay = 0.0f;

 protected:
  bool OnEnter(Engine::Collider& other) override;
  void Update() override;

 private:
  TimeWatch _DelayTW;
};

class CameraShakeTrigger : public Trigger {
 public:
  std::shared_ptr<CameraShakeParams> Shake = std::make_shared<CameraShakeParams>();
  void OnValidate();

 protected:
  bool OnEnter(Engine::Collider& other) override;
};

class SlowMotionTrigger : public Trigger {
 public:
  SlowMotionInfo Motion;

 protected:
  bool OnEnter(Engine::Collider& other) override;
};

// Unknown names and wrong argument kinds log a warning, or the engine's error
// when MessageOptions requires a receiver.
class SendMessageTrigger : public Trigger {
 public:
  Engine::Ref<Engine::SceneObject> Receiver;
  std::string FunctionName;
  Engine::SendMessageOptions MessageOptions = Engine::SendMessageOptions::RequireReceiver;
  Sequence::SendMessageParameter ParameterType = Sequence::SendMessageParameter::None;
  float Float = 0.0f;
  std::int32_t Int = 0;
  bool Boolean = false;
  Engine::Ref<Engine::Object> ObjectReference;
  std::string String;

 protected:
  bool OnEnter(Engine::Collider& other) override;
};

}  // namespace Tarvo::Framework::Triggers

/*
 * Carries out the one-shot effects of the simple triggers. ActivateTrigger and EnableTrigger split
 * the work: OnEnter starts a timer and Update acts once it has run out. The shake, slow motion and
 * message triggers act inside OnEnter itself. The OnEnter methods here return true throughout, so
 * a tagged entry uses up a count even when a missing reference or setting leaves nothing to do.
 */
#include "input/triggers/Triggers.h"

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "input/shake/CameraShake.h"

namespace Tarvo::Framework::Triggers {

bool ActivateTrigger::OnEnter(Engine::Collider&) {
  _DelayTW.Begin(Delay, false);
  SetEnabled(true);
  return true;
}

void ActivateTrigger::Update() {
  if (!_DelayTW.IsEnabledAndOver()) return;
  // Ends the timer so that the switch happens once per started delay; otherwise it would repeat on
  // each following frame.
  _DelayTW.End();
  for (const Engine::Ref<Engine::SceneObject>& o : Objects) {
    // References whose object is gone are skipped and the rest are still switched.
    if (Engine::SceneObject* object = o.Get()) object->SetActive(Active);
  }
}

bool EnableTrigger::OnEnter(Engine::Collider&) {
  _DelayTW.Begin(Delay, false);
  SetEnabled(true);
  return true;
}

void EnableTrigger::Update() {
  if (!_DelayTW.IsEnabledAndOver()) return;
  _DelayTW.End();
  for (const Engine::Ref<Engine::Component>& b : Behaviours) {
    if (Engine::Component* behaviour = b.Get()) behaviour->SetEnabled(Enable);
  }
}

void CameraShakeTrigger::OnValidate() {
  if (Shake) Shake->Validate();
}

bool CameraShakeTrigger::OnEnter(Engine::Collider&) {
  // The position sent along is the trigger's own, not that of the collider that entered.
  CameraShake::RaiseShakeAll(this, Shake, transform().position());
  return true;
}

bool SlowMotionTrigger::OnEnter(Engine::Collider&) {
  // A Duration of 0 or less raises nothing, yet the entry counts.
  if (Motion.Duration > 0.0f) SlowMotionController::RaiseSlowAll(this, Motion);
  return true;
}

bool SendMessageTrigger::OnEnter(Engine::Collider&) {
  Engine::SceneObject* receiver = Receiver.Get();
  if (receiver == nullptr) {
    Engine::Log::Warning("You must specify a valid Receiver for SendMessage event");
    return true;
  }
  if (FunctionName.empty()) {
    Engine::Log::Warning("You must specify a valid FunctionName for SendMessage event");
    return true;
  }
  using Sequence::SendMessageParameter;
  // Stays empty for None, which stands for a message without an argument.
  std::any arg;
  switch (ParameterType) {
    case SendMessageParameter::None: break;
    case SendMessageParameter::Float: arg = Float; break;
    case SendMessageParameter::Int: arg = Int; break;
    case SendMessageParameter::Bool: arg = Boolean; break;
    case SendMessageParameter::ObjectReference: arg = ObjectReference.Get(); break;
    case SendMessageParameter::String: arg = String; break;
    // A number outside the enum sends nothing and logs nothing.
    default: return true;
  }
  // Probing first lets the trigger log its own warning and return before Send; with
  // RequireReceiver the probe is skipped and Send reports the failure.
  if (MessageOptions == Engine::SendMessageOptions::DontRequireReceiver) {
    // The engine stays silent on a missing receiver here; the trigger's author still wants to know.
    switch (Engine::Messages::Probe(*receiver, FunctionName, arg)) {
      case Engine::MessageProbe::NoReceiver:
        Engine::Log::Warning("SendMessage " + FunctionName + " has no receiver on '" + receiver->Name() + "'");
        return true;
      case Engine::MessageProbe::WrongArgument:
        Engine::Log::Warning("SendMessage " + FunctionName + " refused: the argument's type does not match the receiver's");
        return true;
      case Engine::MessageProbe::Accepted: break;
    }
  }
  Engine::Messages::Send(*receiver, FunctionName, arg, MessageOptions);
  return true;
}

}  // namespace Tarvo::Framework::Triggers

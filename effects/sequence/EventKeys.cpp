#include "effects/sequence/EventKeys.h"

#include <any>
#include <memory>

#include "base/managers/CacheManager.h"
#include "core/audio/AudioController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "input/shake/CameraShake.h"
#include "input/shake/CameraShakeParams.h"
#include "input/slowmotion/SlowMotion.h"

namespace Tarvo::Framework::Sequence {

using Engine::Log;

// --- physics ---------------------------------------------------------------------------

void AddExplosionForce::FireEvent() {
  Engine::Rigidbody* body = Body.Get();
  if (body == nullptr) {
    Log::Warning("You must specify a valid Rigidbody for AddExplosionForce event");
    return;
  }
  // Without a centre there is no explosion to apply (read unchecked, it would crash).
  Engine::Transform* at = _ExpPosition.Get();
  if (at == nullptr) {
    Log::Warning("You must specify a valid Position for AddExplosionForce event");
    return;
  }
  body->AddExplosionForce(Strength, at->position(), Radius, UpwardsModifier, ForceMode);
}

void AddForce::FireEvent() {
  Engine::Rigidbody* body = Body.Get();
  if (body == nullptr) {
    Log::Warning("You must specify a valid Rigidbody for AddForce event");
    return;
  }
  if (Relative) {
    body->AddRelativeForce(Force, ForceMode);
  } else if (Engine::Transform* at = Position.Get()) {
    body->AddForceAtPosition(Force, at->position(), ForceMode);
  } else {
    body->AddForce(Force, ForceMode);
  }
}

void AddTorque::FireEvent() {
  Engine::Rigidbody* body = Body.Get();
  if (body == nullptr) {
    Log::Warning("You must specify a valid Rigidbody for AddTorque event");
    return;
  }
  if (Relative) {
    body->AddRelativeTorque(Torque, ForceMode);
  } else {
    body->AddTorque(Torque, ForceMode);
  }
}

// --- transform -------------------------------------------------------------------------

void AttachToParent::FireEvent() {
  Engine::Transform* child = Child.Get();
  if (child == nullptr) {
    Log::Warning("You must specify Child object for AttachToParent event");
    return;
  }
  Engine::Transform* parent = Parent.Get();
  child->gameObject().SetParent(parent != nullptr ? &parent->gameObject() : nullptr);
}

void WarpToObject::FireEvent() {
  Engine::Transform* who = WrappingObject.Get();
  Engine::Transform* to = ObjectToWarpTo.Get();
  if (who == nullptr || to == nullptr) {
    Log::Warning("You must specify WrappingObject and ObjectToWarpTo for WarpToObject event");
    return;
  }
  who->SetPosition(to->position());
  if (UseObjectRotation) who->SetRotation(to->rotation());
}

void ToggleObject::FireEvent() {
  for (const auto& ref : Objects) {
    if (Engine::SceneObject* o = ref.Get()) o->SetActive(Active);
  }
}

// --- audio -----------------------------------------------------------------------------

void AudioControllerTriggerEvent::FireEvent() {
  Audio::AudioController* controller = Audio.Get();
  if (controller == nullptr) {
    Log::Warning("Invalid AudioController");
    return;
  }
  if (Trigger.empty()) {
    Log::Warning("invalid trigger name");
    return;
  }
  Audio::AudioController::Trigger* trigger = (*controller)[Trigger];
  if (trigger == nullptr) {
    Log::Warning("trigger not found");
    return;
  }
  if (Set) {
    trigger->Set();
  } else {
    trigger->Reset();
  }
}

void PauseOrResumeAudio::FireEvent() {
  Engine::AudioSource* source = Source.Get();
  if (source == nullptr) {
    Log::Warning("Invalid AudioSource for PauseOrResume event");
    return;
  }
  if (Pause) {
    source->Pause();
  } else if (source->isPaused()) {
    source->UnPause();
  } else {
    source->Play();
  }
}

void PlayAudio::FireEvent() {
  Engine::AudioSource* source = Source.Get();
  if (source == nullptr || !Clip) {
    Log::Warning("Invalid AudioSource and AudioClip for PlayAudio event");
    return;
  }
  if (source->isPlaying()) source->Stop();
  source->SetClip(Clip);
  source->SetLoop(Loop);
  source->Play();
}

void StopAudio::FireEvent() {
  Engine::AudioSource* source = Source.Get();
  if (source == nullptr) {
    Log::Warning("Invalid AudioSource for StopAudio event");
    return;
  }
  source->Stop();
}

// --- animation -------------------------------------------------------------------------

void PlayAnimationEvent::FireEvent() {
  Engine::Animation* anim = Animation.Get();
  if (anim == nullptr || AnimationName.empty()) {
    Log::Warning("Invalid PlayAnimationEvent data");
    return;
  }
  anim->CrossFade(AnimationName, FadeLength, PlayMode);
}

// --- particles -------------------------------------------------------------------------

void Emit::FireEvent() {
  Engine::ParticleSystem* system = Particle.Get();
  if (system == nullptr) return;
  if (ClearParticles) system->Clear();
  if (Count > 0) system->Emit(Count);
}

void EmitSingle::FireEvent() {
  Engine::ParticleSystem* system = Particle.Get();
  if (system == nullptr) {
    Log::Warning("You must set a valid ParticleEmitter for EmitSingle event");
    return;
  }
  Engine::Transform* at = Position.Get();
  if (at == nullptr) {
    Log::Warning("You must set a valid Position for EmitSingle event");
    return;
  }
  Engine::ParticleSystem::EmitParams params;
  params.position = at->position();
  params.velocity = Velocity;
  params.startSize = Size;
  params.startLifetime = Energy;
  params.startColor = Engine::Color32(Color);  // clamped, x 255, halves to even
  if (UseRotation) {
    params.rotation = Rotation;
    params.angularVelocity = AngularVelocity;
  }
  system->Emit(params, 1);
}

void StartStopEmitter::FireEvent() {
  for (const auto& ref : Particles) {
    if (Engine::ParticleSystem* system = ref.Get()) system->emission.enabled = Emission;
  }
}

// --- spawning --------------------------------------------------------------------------

void SpawnPrefab::FireEvent() {
  Engine::Transform* at = Position.Get();
  if (!Prefab || at == nullptr) {
    Log::Warning("You must specify a valid Prefab and Position for SpawnPrefab event");
    return;
  }
  Managers::CacheManager::Spawn(Prefab, at->position(), at->rotation(), true);
}

// --- signals and time ------------------------------------------------------------------

void CameraShake::FireEvent() {
  auto params = std::make_shared<CameraShakeParams>();
  if (Intensity) params->Intensity = *Intensity;
  params->Duration = Duration;
  params->Frequency = Frequency;
  params->Roll = Roll;
  params->Range = Range;
  params->ByDistance = ByDistance;
  params->Directions = Directions;
  const Engine::Transform* source = Source.Get();
  Tarvo::Framework::CameraShake::RaiseShakeAll(this, std::move(params), source ? source->position() : Engine::Vector3());
}

void CameraSlowMotion::FireEvent() {
  SlowMotionInfo info;
  info.Freez = Freez;
  info.Duration = SlowMotion;
  info.TimeScale = TimeScale;
  info.Pitch = Pitch;
  SlowMotionController::RaiseSlowAll(this, info);
}

void SendMessage::FireEvent() {
  Engine::SceneObject* receiver = Receiver.Get();
  if (receiver == nullptr) {
    Log::Warning("You must specify a valid Receiver for SendMessage event");
    return;
  }
  if (FunctionName.empty()) {
    Log::Warning("You must specify a valid FunctionName for SendMessage event");
    return;
  }
  std::any arg;
  switch (ParameterType) {
    case SendMessageParameter::None: break;
    case SendMessageParameter::Float: arg = FloatParameter; break;
    case SendMessageParameter::Int: arg = IntParameter; break;
    case SendMessageParameter::Bool: arg = BoolParameter; break;
    case SendMessageParameter::ObjectReference: arg = ObjectReferenceParameter.Get(); break;
    case SendMessageParameter::String: arg = StringParameter; break;
    default: return;
  }
  Engine::Messages::Send(*receiver, FunctionName, arg, MessageOptions);
}

// --- debug -----------------------------------------------------------------------------

void LogMessage::FireEvent() {
  if (!Message.empty()) Log::Info(Message);
}

}  // namespace Tarvo::Framework::Sequence

// The event-key library: ready-made keys that an EventTrack fires at their
// times - physics impulses, re-parenting and teleporting, audio, the music
// controller's triggers, legacy animation, particles, spawning from the pool,
// camera shake, slow motion, named messages and log lines. References are
// non-owning Refs set in the scene; a key whose required reference is missing
// or destroyed logs its fixed warning and does nothing else (a few stay silent).
//
// Sections: physics | transform | audio | animation | particles | spawning |
// signals and time | debug
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/sequence/EventTrack.h"
#include "engine/anim/Animation.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "input/triggers/SendMessageParameter.h"

namespace Engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Audio {
class AudioController;
}

namespace Tarvo::Framework::Sequence {

// --- physics ---------------------------------------------------------------------------

class AddExplosionForce : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Explosion Force", "Physics"};
  Engine::Ref<Engine::Rigidbody> Body;
  Engine::Ref<Engine::Transform> _ExpPosition;  // property Position
  float Strength = 0, Radius = 0, UpwardsModifier = 0;
  Engine::ForceMode ForceMode = Engine::ForceMode::Force;
  void FireEvent() override;
};

class AddForce : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Force", "Physics"};
  Engine::Ref<Engine::Rigidbody> Body;
  Engine::Ref<Engine::Transform> Position;
  Engine::Vector3 Force;
  Engine::ForceMode ForceMode = Engine::ForceMode::Force;
  bool Relative = false;
  void FireEvent() override;
};

class AddTorque : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Torque", "Physics"};
  Engine::Ref<Engine::Rigidbody> Body;
  Engine::Vector3 Torque;
  Engine::ForceMode ForceMode = Engine::ForceMode::Force;
  bool Relative = false;
  void FireEvent() override;
};

// --- transform -------------------------------------------------------------------------

class AttachToParent : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"AttachToParent", "Transform"};
  Engine::Ref<Engine::Transform> Child, Parent;
  void FireEvent() override;
};

class WarpToObject : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"WarpToObject", "Transform"};
  Engine::Ref<Engine::Transform> WrappingObject, ObjectToWarpTo;
  bool UseObjectRotation = false;
  void FireEvent() override;
};

class ToggleObject : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"ToggleObject", "Object"};
  bool Active = true;
  std::vector<Engine::Ref<Engine::SceneObject>> Objects;
  void FireEvent() override;
};

// --- audio -----------------------------------------------------------------------------

class AudioControllerTriggerEvent : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"AudioTrigger", "Audio"};
  Engine::Ref<Audio::AudioController> Audio;
  std::string Trigger = "Ambient";
  bool Set = true;
  void FireEvent() override;
};

class PauseOrResumeAudio : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"PauseOrResume", "Audio"};
  Engine::Ref<Engine::AudioSource> Source;
  bool Pause = false;
  void FireEvent() override;
};

class PlayAudio : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Play", "Audio"};
  Engine::Ref<Engine::AudioSource> Source;
  std::shared_ptr<Engine::AudioClip> Clip;
  bool Loop = false;
  void FireEvent() override;
};

class StopAudio : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Stop", "Audio"};
  Engine::Ref<Engine::AudioSource> Source;
  void FireEvent() override;
};

// --- animation -------------------------------------------------------------------------

class PlayAnimationEvent : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Play Animation", "Animation"};
  Engine::Ref<Engine::Animation> Animation;
  std::string AnimationName = "Idle";
  float FadeLength = 0.3f;
  Engine::PlayMode PlayMode = Engine::PlayMode::StopAll;
  void FireEvent() override;
};

// --- particles -------------------------------------------------------------------------

class Emit : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Emit", "Particle"};
  Engine::Ref<Engine::ParticleSystem> Particle;
  int Count = 0;
  bool ClearParticles = false;
  void FireEvent() override;
};

class EmitSingle : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Emit Single", "Particle"};
  Engine::Ref<Engine::ParticleSystem> Particle;
  Engine::Ref<Engine::Transform> Position;
  Engine::Vector3 Velocity{0, 1, 0};
  float Size = 0, Energy = 0;
  Engine::Color Color;
  bool UseRotation = false;
  float Rotation = 0, AngularVelocity = 0;
  void FireEvent() override;
};

class StartStopEmitter : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"StartStop Emitter", "Particle"};
  std::vector<Engine::Ref<Engine::ParticleSystem>> Particles;
  bool Emission = true;
  void FireEvent() override;
};

// --- spawning --------------------------------------------------------------------------

class SpawnPrefab : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"SpawnPrefab", "Spawn"};
  Engine::Ref<Engine::SceneObject> Prefab;
  Engine::Ref<Engine::Transform> Position;
  void FireEvent() override;
};

// --- signals and time ------------------------------------------------------------------

// Calls the camera-side Tarvo::Framework::CameraShake broadcast. Without an
// Intensity the default curve of CameraShakeParams is kept.
class CameraShake : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"CameraShake", "Signal"};
  Engine::Ref<Engine::Transform> Source;
  std::optional<Engine::AnimationCurve> Intensity;
  float Roll = 0.5f, Duration = 1.0f, Range = 50.0f;
  bool ByDistance = true;
  float Frequency = 0.1f;
  std::vector<Engine::Vector3> Directions;
  void FireEvent() override;
};

class CameraSlowMotion : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"SlowMotion", "Time"};
  float Freez = 0.0f, SlowMotion = 2.0f, TimeScale = 0.2f, Pitch = 0.5f;
  void FireEvent() override;
};

class SendMessage : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"SendMessage", "Signal"};
  Engine::Ref<Engine::SceneObject> Receiver;
  std::string FunctionName;
  SendMessageParameter ParameterType = SendMessageParameter::None;
  Engine::SendMessageOptions MessageOptions = Engine::SendMessageOptions::RequireReceiver;
  float FloatParameter = 0;
  int IntParameter = 0;
  bool BoolParameter = false;
  Engine::Ref<Engine::Object> ObjectReferenceParameter;
  std::string StringParameter;
  void FireEvent() override;
};

// --- debug -----------------------------------------------------------------------------

class LogMessage : public EventKey {
 public:
  static constexpr CustomEventAttribute Attribute{"Log", "Debug"};
  std::string Message;
  void FireEvent() override;
};

}  // namespace Tarvo::Framework::Sequence

#include "effects/sequence/EventKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioController.h"
#include "effects/sequence/Matinee.h"
#include "effects/testing/SequenceTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/Messages.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "input/shake/CameraShake.h"

namespace Tarvo::Framework::Sequence {
namespace {

using Testing::Log;

// Receives "Hit" with each argument type, and "Ping" with none.
class Receiver : public Engine::Component {
 public:
  Log heard;
  void Ping() { heard.push_back("ping"); }
  void HitInt(int v) { heard.push_back("int " + std::to_string(v)); }
  void HitFloat(float v) { heard.push_back("float " + Testing::Num(v)); }
  void HitBool(bool v) { heard.push_back(v ? "bool true" : "bool false"); }
  void HitString(std::string v) { heard.push_back("string " + v); }
  void HitObject(Engine::Object* v) { heard.push_back(v ? "object" : "no object"); }
  static void Register() {
    Engine::Messages::Register<Receiver>("Ping", &Receiver::Ping);
    Engine::Messages::Register<Receiver>("HitInt", &Receiver::HitInt);
    Engine::Messages::Register<Receiver>("HitFloat", &Receiver::HitFloat);
    Engine::Messages::Register<Receiver>("HitBool", &Receiver::HitBool);
    Engine::Messages::Register<Receiver>("HitString", &Receiver::HitString);
    Engine::Messages::Register<Receiver>("HitObject", &Receiver::HitObject);
  }
};

class EventKeysTest : public Testing::SequenceTest {
 protected:
  Log Warnings() const { return logs.Messages(Engine::LogLevel::Warning); }
  Engine::HeadlessAudio audio;
};

TEST_F(EventKeysTest, MissingReferencesLogTheirMessageAndDoNothingElse) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("o");
  auto& controller = o.AddComponent<Audio::AudioController>();
  auto& animation = o.AddComponent<Engine::Animation>();
  auto& particles = o.AddComponent<Engine::ParticleSystem>();
  struct Row {
    const char* key;
    std::function<void()> fire;
    Log messages;
  };
  const std::vector<Row> rows = {
      {"AddExplosionForce", [] { AddExplosionForce().FireEvent(); }, {"You must specify a valid Rigidbody for AddExplosionForce event"}},
      {"AddForce", [] { AddForce().FireEvent(); }, {"You must specify a valid Rigidbody for AddForce event"}},
      {"AddTorque", [] { AddTorque().FireEvent(); }, {"You must specify a valid Rigidbody for AddTorque event"}},
      {"AttachToParent", [] { AttachToParent().FireEvent(); }, {"You must specify Child object for AttachToParent event"}},
      {"AudioControllerTriggerEvent", [] { AudioControllerTriggerEvent().FireEvent(); }, {"Invalid AudioController"}},
      {"AudioControllerTriggerEvent, no name",
       [&] {
         AudioControllerTriggerEvent k;
         k.Audio = &controller;
         k.Trigger.clear();
         k.FireEvent();
       },
       {"invalid trigger name"}},
      {"AudioControllerTriggerEvent, unknown",
       [&] {
         AudioControllerTriggerEvent k;
         k.Audio = &controller;
         k.FireEvent();
       },
       {"trigger not found"}},
      {"Emit", [] { Emit().FireEvent(); }, {}},
      {"EmitSingle", [] { EmitSingle().FireEvent(); }, {"You must set a valid ParticleEmitter for EmitSingle event"}},
      {"EmitSingle, no position",
       [&] {
         EmitSingle k;
         k.Particle = &particles;
         k.FireEvent();
       },
       {"You must set a valid Position for EmitSingle event"}},
      {"LogMessage", [] { LogMessage().FireEvent(); }, {}},
      {"PauseOrResumeAudio", [] { PauseOrResumeAudio().FireEvent(); }, {"Invalid AudioSource for PauseOrResume event"}},
      {"PlayAnimationEvent", [] { PlayAnimationEvent().FireEvent(); }, {"Invalid PlayAnimationEvent data"}},
      {"PlayAnimationEvent, no name",
       [&] {
         PlayAnimationEvent k;
         k.Animation = &animation;
         k.AnimationName.clear();
         k.FireEvent();
       },
       {"Invalid PlayAnimationEvent data"}},
      {"PlayAudio", [] { PlayAudio().FireEvent(); }, {"Invalid AudioSource and AudioClip for PlayAudio event"}},
      {"SendMessage", [] { SendMessage().FireEvent(); }, {"You must specify a valid Receiver for SendMessage event"}},
      {"SendMessage, no name",
       [&] {
         SendMessage k;
         k.Receiver = &o;
         k.FireEvent();
       },
       {"You must specify a valid FunctionName for SendMessage event"}},
      {"SpawnPrefab", [] { SpawnPrefab().FireEvent(); }, {"You must specify a valid Prefab and Position for SpawnPrefab event"}},
      {"StartStopEmitter", [] { StartStopEmitter().FireEvent(); }, {}},
      {"StopAudio", [] { StopAudio().FireEvent(); }, {"Invalid AudioSource for StopAudio event"}},
      {"ToggleObject", [] { ToggleObject().FireEvent(); }, {}},
      {"WarpToObject", [] { WarpToObject().FireEvent(); },
       {"You must specify WrappingObject and ObjectToWarpTo for WarpToObject event"}},
      // Decided: an explosion needs its centre.
      {"AddExplosionForce, no position", [&] {
         AddExplosionForce k;
         k.Body = &Engine::SceneObject::Create("body")->AddComponent<Engine::Rigidbody>();
         k.FireEvent();
       },
       {"You must specify a valid Position for AddExplosionForce event"}},
  };
  for (const Row& r : rows) {
    logs.Clear();
    r.fire();
    EXPECT_EQ(Warnings(), r.messages) << r.key;
  }
  EXPECT_TRUE(audio.Lines().empty());
  EXPECT_EQ(particles.particleCount(), 0);
}

TEST_F(EventKeysTest, AudioAndTriggerKeysReachTheirTargets) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("Music");
  o.SetActive(false);
  auto& controller = o.AddComponent<Audio::AudioController>();
  controller.Triggers = {"Ambient", "Fight"};
  auto& source = o.AddComponent<Engine::AudioSource>();
  source.SetPlayOnAwake(false);
  o.SetActive(true);

  AudioControllerTriggerEvent trigger;
  trigger.Audio = &controller;
  trigger.FireEvent();
  EXPECT_TRUE(controller["Ambient"]->IsActive);
  trigger.Set = false;
  trigger.FireEvent();
  EXPECT_FALSE(controller["Ambient"]->IsActive);

  PlayAudio play;
  play.Source = &source;
  play.Clip = std::make_shared<Engine::AudioClip>("Theme", 3.0f);
  play.Loop = true;
  play.FireEvent();
  PauseOrResumeAudio pause;
  pause.Source = &source;
  pause.Pause = true;
  pause.FireEvent();
  pause.Pause = false;
  pause.FireEvent();
  play.FireEvent();
  StopAudio stop;
  stop.Source = &source;
  stop.FireEvent();
  EXPECT_EQ(audio.Lines(), (Log{"Play Music Theme 1 loop", "Pause Music on", "Pause Music off", "Stop Music",
                                "Play Music Theme 1 loop", "Stop Music"}));
  EXPECT_TRUE(source.loop());
}

TEST_F(EventKeysTest, ParticleKeys) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("sparks");
  auto& system = o.AddComponent<Engine::ParticleSystem>();
  system.main.startSize = 3;
  Engine::SceneObject& at = *Engine::SceneObject::Create("at");
  at.transform().SetPosition({1, 2, 3});

  EmitSingle single;
  single.Particle = &system;
  single.Position = &at.transform();
  single.Size = 0.5f;
  single.Energy = 4;
  single.Color = Engine::Color(1, 0.5f, 0, 2);
  single.Rotation = 45;  // ignored without UseRotation
  single.FireEvent();
  ASSERT_EQ(system.particleCount(), 1);
  const Engine::Particle& p = system.particles()[0];
  const Engine::Color32 c(p.color);
  EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{255, 128, 0, 255})) << "127.5 rounds to even";
  EXPECT_EQ(p.position, Engine::Vector3(1, 2, 3));
  EXPECT_EQ(p.velocity, Engine::Vector3(0, 1, 0));
  EXPECT_EQ(p.size, 0.5f);
  EXPECT_EQ(p.startLifetime, 4.0f);
  EXPECT_EQ(p.rotation, 0.0f);
  single.UseRotation = true;
  single.AngularVelocity = 90;
  single.FireEvent();
  EXPECT_EQ(system.particles()[1].rotation, 45.0f);
  EXPECT_EQ(system.particles()[1].angularVelocity, 90.0f);

  Emit emit;
  emit.Particle = &system;
  emit.ClearParticles = true;
  emit.FireEvent();
  EXPECT_EQ(system.particleCount(), 0) << "Count 0: only cleared";
  emit.Count = 3;
  emit.FireEvent();
  EXPECT_EQ(system.particleCount(), 3);

  StartStopEmitter toggle;
  toggle.Particles = {&system, nullptr};
  toggle.Emission = false;
  toggle.FireEvent();
  EXPECT_FALSE(system.emission.enabled);
}

TEST_F(EventKeysTest, TransformKeys) {
  Engine::SceneObject& a = *Engine::SceneObject::Create("a");
  Engine::SceneObject& b = *Engine::SceneObject::Create("b");
  Engine::SceneObject& c = *Engine::SceneObject::Create("c");
  b.transform().SetPosition({5, 0, 0});
  b.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  AttachToParent attach;
  attach.Child = &a.transform();
  attach.Parent = &b.transform();
  attach.FireEvent();
  EXPECT_EQ(a.transform().parentObject(), &b);
  attach.Parent = nullptr;
  attach.FireEvent();
  EXPECT_EQ(a.transform().parentObject(), nullptr);

  WarpToObject warp;
  warp.WrappingObject = &a.transform();
  warp.ObjectToWarpTo = &b.transform();
  warp.FireEvent();
  EXPECT_EQ(a.transform().position(), Engine::Vector3(5, 0, 0));
  EXPECT_EQ(a.transform().rotation(), Engine::Quaternion::identity);
  warp.UseObjectRotation = true;
  warp.FireEvent();
  EXPECT_LT(Engine::Quaternion::Angle(a.transform().rotation(), b.transform().rotation()), 1e-3f);

  ToggleObject toggle;
  toggle.Active = false;
  Engine::Ref<Engine::SceneObject> gone = Engine::SceneObject::Create("gone");
  Engine::Destroy(gone.Get());
  Step(0.0);
  toggle.Objects = {&a, gone, nullptr, &c};
  toggle.FireEvent();
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(c.ActiveSelf());
}

TEST_F(EventKeysTest, SendMessageDeliversEachParameterType) {
  Receiver::Register();
  Engine::SceneObject& o = *Engine::SceneObject::Create("target");
  auto& r = o.AddComponent<Receiver>();
  struct {
    const char* function;
    SendMessageParameter type;
    const char* heard;
  } rows[] = {
      {"Ping", SendMessageParameter::None, "ping"},
      {"HitFloat", SendMessageParameter::Float, "float 1.5"},
      {"HitInt", SendMessageParameter::Int, "int 7"},
      {"HitBool", SendMessageParameter::Bool, "bool true"},
      {"HitObject", SendMessageParameter::ObjectReference, "object"},
      {"HitString", SendMessageParameter::String, "string hello"},
  };
  for (const auto& row : rows) {
    SendMessage k;
    k.Receiver = &o;
    k.FunctionName = row.function;
    k.ParameterType = row.type;
    k.FloatParameter = 1.5f;
    k.IntParameter = 7;
    k.BoolParameter = true;
    k.ObjectReferenceParameter = &o;
    k.StringParameter = "hello";
    r.heard.clear();
    k.FireEvent();
    EXPECT_EQ(r.heard, (Log{row.heard})) << row.function;
  }
  // No receiver of that name: an error only when one is required; a wrong type runs nothing.
  SendMessage k;
  k.Receiver = &o;
  k.FunctionName = "Nobody";
  k.MessageOptions = Engine::SendMessageOptions::DontRequireReceiver;
  logs.Clear();
  k.FireEvent();
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0);
  k.MessageOptions = Engine::SendMessageOptions::RequireReceiver;
  k.FireEvent();
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);
  k.FunctionName = "HitInt";
  k.ParameterType = SendMessageParameter::String;
  r.heard.clear();
  k.FireEvent();
  EXPECT_TRUE(r.heard.empty());
  // A receiver destroyed before its key fires.
  Engine::Destroy(o);
  Step(0.0);
  logs.Clear();
  k.FireEvent();
  EXPECT_EQ(Warnings(), (Log{"You must specify a valid Receiver for SendMessage event"}));
}

TEST_F(EventKeysTest, AShakeWithoutDirectionsIsRefusedAndTheNextFramePlaysOn) {
  Engine::SceneObject& cam = *Engine::SceneObject::Create("camera");
  cam.AddComponent<Engine::Camera>();
  auto& receiver = cam.AddComponent<Tarvo::Framework::CameraShake>();
  Step(0.0);

  Engine::SceneObject& root = *Engine::SceneObject::Create("cutscene");
  root.SetActive(false);
  Matinee& m = root.AddComponent<Matinee>();
  EventTrack& track = root.AddComponent<EventTrack>();
  auto bad = std::make_shared<Sequence::CameraShake>();
  bad->SetFireTime(0.1f);
  auto good = std::make_shared<Sequence::CameraShake>();
  good->SetFireTime(0.3f);
  good->Directions = {Engine::Vector3(0, 0.1f, 0)};
  auto after = std::make_shared<LogMessage>();
  after->SetFireTime(0.5f);
  after->Message = "still playing";
  track.Keys = {bad, good, after};
  root.SetActive(true);
  m.Play();
  Step(0.2);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Invalid CameraShakeParams"));
  EXPECT_EQ(receiver.Params(), nullptr);
  Step(0.2);
  ASSERT_NE(receiver.Params(), nullptr);
  EXPECT_EQ(receiver.Params()->Duration, 1.0f);
  EXPECT_EQ(receiver.Params()->Intensity.length(), CameraShakeParams().Intensity.length()) << "the default curve kept";
  Step(0.2);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "still playing"));
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence

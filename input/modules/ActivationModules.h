// Activation and timing modules: switch objects, components, colliders and
// renderers on or off after a delay (ActiveDelay, DelayCollider, DelayRender,
// StartupDelay), at first sight (ActiveOnVisible), with their own object
// (LinkActivation), by the running platform (PlatformObject), or never in a
// build (EditorObject). Missing targets are skipped; ActiveDelay without an
// Objects array throws ArgumentNullException "Invalid objects" from its enable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {
class Collider;
class Renderer;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Modules {

class ActiveDelay : public Engine::Component {
 public:
  // nullopt: a missing array.
  std::optional<std::vector<Engine::Ref<Engine::SceneObject>>> Objects{std::in_place};
  bool Active = true;
  bool EveryTime = true;
  bool Realtime = false;
  float Delay = 1.0f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(bool active);
  TimeWatch _TW;
  bool _Played = false;
};

class ActiveOnVisible : public StaticBehaviour {
 public:
  Engine::Ref<Engine::Transform> Root;
  bool Deactive = true;

  void EnableBehaviors(bool enable);
  bool IsActivated() const { return _IsActivated; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBecameVisible(Engine::Renderer& renderer);
  void OnBecameInvisible(Engine::Renderer& renderer);

  std::vector<Engine::Ref<StaticBehaviour>> _Behaviours;
  std::vector<Engine::Ref<Engine::Collider>> _Colliders;
  std::vector<Engine::Ref<Engine::Renderer>> _Renderers;
  Engine::Ref<Engine::Rigidbody> _Body;
  bool _IsActivated = false;
  bool _IsKinematic = false;
  bool _UseGravity = false;
  Engine::CollisionDetectionMode _CollisionDetectionMode{};
};

// The collider (renderer) on the same object comes on Delay seconds after each
// enable: scaled time for the collider, real time for the renderer.
class DelayCollider : public DynamicBehaviour {
 public:
  float Delay = 0.05f;
  void Reschedule();

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;

 private:
  TimeWatch _StartTW;
  Engine::Ref<Engine::Collider> _Collider;
};

class DelayRender : public DynamicBehaviour {
 public:
  float Delay = 0.05f;
  void Reschedule();

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;

 private:
  TimeWatch _StartTW;
  Engine::Ref<Engine::Renderer> _Renderer;
};

// Links follow the own object's active flag (the opposite with Inverse). A
// Relink reached again from inside itself - links that lead back to this
// object - does nothing, so cycles stop.
class LinkActivation : public Engine::Component {
 public:
  bool Inverse = false;
  std::vector<Engine::Ref<Engine::SceneObject>> Links;

  void Relink();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _Relinking = false;
};

// Waits Delay scaled seconds after its start, then raises Events once.
class StartupDelay : public Engine::Component {
 public:
  float Delay = 1.0f;
  Engine::Event<> Events;

 protected:
  void Start() override;

 private:
  Engine::Routine Run();
};

class PlatformObject : public Engine::Component {
 public:
  struct PlatformData {
    std::string Name;
    Engine::RuntimePlatform Platform = Engine::RuntimePlatform::LinuxPlayer;
    Engine::Ref<Engine::SceneObject> Object;
  };

  Engine::Ref<Engine::SceneObject> EditorObject;
  std::vector<PlatformData> Platforms;

  static void Active(Engine::SceneObject* obj) { Active(obj, true); }
  static void Deactive(Engine::SceneObject* obj) { Active(obj, false); }
  static void Active(Engine::SceneObject* obj, bool value);
  // Each entry's Name becomes the name of its platform, as the editor keeps it.
  void OnValidate();
  static std::string PlatformName(Engine::RuntimePlatform platform);

 protected:
  void Awake() override;
};

// Deactivates its own object at creation, always.
class EditorObject : public Engine::Component {
 public:
  bool DisableOnAwake = false;

 protected:
  void Awake() override;
};

}  // namespace Tarvo::Framework::Modules

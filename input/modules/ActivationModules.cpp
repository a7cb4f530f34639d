/*
 * Switches objects and components on or off when a timer ends, a renderer comes into view, the own
 * object changes or the platform is known. The timed modules share one pattern: the enable step
 * sets the waiting state and begins a TimeWatch, and Update applies the final state once and ends
 * the watch. ActiveOnVisible instead records its targets in Awake and is then driven by renderer
 * events. Targets are reached through Refs that are tested at each use, so one that has gone is
 * passed over.
 */
#include "input/modules/ActivationModules.h"

#include "base/helpers/Utility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework::Modules {

// ---- ActiveDelay ------------------------------------------------------------

void ActiveDelay::Apply(bool active) {
  if (!Objects) {
    // The cast gives the null a vector pointer type. The call is made for its "Invalid objects"
    // error, as there is nothing to switch.
    Utility::Activate(static_cast<const std::vector<Engine::SceneObject*>*>(nullptr), active);
    return;
  }
  for (const Engine::Ref<Engine::SceneObject>& o : *Objects) {
    if (Engine::SceneObject* object = o.Get()) object->SetActive(active);
  }
}

void ActiveDelay::OnEnable() {
  // With EveryTime false only the first enable counts; later ones neither switch the objects nor
  // begin the timer.
  if (_Played && !EveryTime) return;
  _Played = true;
  // The objects take the opposite state at once and Active after Delay: with Active true they go
  // off now and on later. If this throws for a missing array, the timer isn't begun.
  Apply(!Active);
  _TW.Begin(Delay, Realtime);
}

void ActiveDelay::Update() {
  if (!_TW.IsEnabledAndOver()) return;
  // Ending the watch makes the switch happen once per enable, not on every later frame.
  _TW.End();
  Apply(Active);
}

// ---- ActiveOnVisible --------------------------------------------------------

void ActiveOnVisible::Awake() {
  StaticBehaviour::Awake();
  if (Engine::Transform* root = Root.Get()) {
    Engine::SceneObject& top = root->gameObject();
    for (StaticBehaviour* b : top.GetComponentsInChildren<StaticBehaviour>()) _Behaviours.emplace_back(b);
    for (Engine::Collider* c : top.GetComponentsInChildren<Engine::Collider>()) _Colliders.emplace_back(c);
    // The component's own body comes first; one found at or below Root is used only without it.
    Engine::Rigidbody* body = Rigidbody();
    if (body == nullptr) body = top.GetComponentInChildren<Engine::Rigidbody>();
    _Body = body;
    if (body != nullptr) {
      // The flags must be read before EnableBehaviors(false) below, which overwrites them with
      // kinematic on and gravity off.
      _IsKinematic = body->isKinematic();
      _UseGravity = body->useGravity();
      _CollisionDetectionMode = body->collisionDetectionMode();
    }
    EnableBehaviors(false);
  }
  _IsActivated = false;
  // These are the renderers on this object, not those under Root, so the watched object can stand
  // outside the tree it switches.
  for (Engine::Renderer* r : GetComponents<Engine::Renderer>()) {
    r->BecameVisible.Add(this, &ActiveOnVisible::OnBecameVisible);
    r->BecameInvisible.Add(this, &ActiveOnVisible::OnBecameInvisible);
    _Renderers.emplace_back(r);
  }
}

void ActiveOnVisible::OnDestroy() {
  StaticBehaviour::OnDestroy();
  // The handlers are bound to this object, so they must come off any renderer that outlives it.
  for (const Engine::Ref<Engine::Renderer>& ref : _Renderers) {
    if (Engine::Renderer* r = ref.Get()) {
      r->BecameVisible.Remove(this, &ActiveOnVisible::OnBecameVisible);
      r->BecameInvisible.Remove(this, &ActiveOnVisible::OnBecameInvisible);
    }
  }
  _Renderers.clear();
  _Behaviours.clear();
  _Colliders.clear();
  _Body.Reset();
}

// Colliders and behaviours are set to `enable` whatever they were before; only the body returns to
// recorded values. A body that was kinematic from the start therefore stays kinematic when the
// rest comes on.
void ActiveOnVisible::EnableBehaviors(bool enable) {
  if (!Root || IsDestroyed()) return;
  for (const Engine::Ref<Engine::Collider>& c : _Colliders) {
    if (Engine::Collider* collider = c.Get()) collider->SetEnabled(enable);
  }
  if (Engine::Rigidbody* body = _Body.Get()) {
    if (enable) {
      body->SetIsKinematic(_IsKinematic);
      body->SetUseGravity(_UseGravity);
    } else {
      Utility::SetKinematic(body, true);
      body->SetUseGravity(false);
    }
  }
  for (const Engine::Ref<StaticBehaviour>& b : _Behaviours) {
    StaticBehaviour* behaviour = b.Get();
    // This component may itself sit under Root and so be in the list; it must not switch itself.
    if (behaviour == nullptr || behaviour == this || behaviour->IsDestroyed()) continue;
    behaviour->SetEnabled(enable);
  }
}

void ActiveOnVisible::OnBecameVisible(Engine::Renderer&) {
  if (_IsActivated) return;
  EnableBehaviors(true);
  _IsActivated = true;
}

void ActiveOnVisible::OnBecameInvisible(Engine::Renderer&) {
  // With Deactive false the first sight is final: the targets stay on and _IsActivated stays true.
  if (!_IsActivated || !Deactive) return;
  EnableBehaviors(false);
  _IsActivated = false;
}

// ---- DelayCollider / DelayRender --------------------------------------------

void DelayCollider::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Collider = GetComponent<Engine::Collider>();
}

void DelayCollider::OnEnable() {
  DynamicBehaviour::OnEnable();
  Reschedule();
}

// Can also be called directly to hide the collider again and restart the wait. The component
// enables itself because its Update is what brings the collider back.
void DelayCollider::Reschedule() {
  _StartTW.Begin(Delay, false);
  if (Engine::Collider* c = _Collider.Get()) c->SetEnabled(false);
  SetEnabled(true);
}

void DelayCollider::Update() {
  DynamicBehaviour::Update();
  if (!_StartTW.IsEnabledAndOver()) return;
  if (Engine::Collider* c = _Collider.Get()) c->SetEnabled(true);
  _StartTW.End();
}

void DelayRender::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Renderer = GetComponent<Engine::Renderer>();
}

void DelayRender::OnEnable() {
  DynamicBehaviour::OnEnable();
  Reschedule();
}

void DelayRender::Reschedule() {
  // True selects real time, so the renderer appears even while the time scale is 0.
  _StartTW.Begin(Delay, true);
  if (Engine::Renderer* r = _Renderer.Get()) r->SetEnabled(false);
  SetEnabled(true);
}

void DelayRender::Update() {
  DynamicBehaviour::Update();
  if (!_StartTW.IsEnabledAndOver()) return;
  if (Engine::Renderer* r = _Renderer.Get()) r->SetEnabled(true);
  _StartTW.End();
}

// ---- LinkActivation ---------------------------------------------------------

void LinkActivation::OnEnable() { Relink(); }
void LinkActivation::OnDisable() { Relink(); }

void LinkActivation::Relink() {
  // SetActive below can lead back here through the other object's OnEnable or OnDisable.
  if (_Relinking) return;
  _Relinking = true;
  // The comparison flips the flag when Inverse is set: active gives false, inactive gives true.
  // Disabling just this component leaves the object's flag alone, so the links keep their state.
  const bool active = gameObject().ActiveSelf() != Inverse;
  for (const Engine::Ref<Engine::SceneObject>& link : Links) {
    if (Engine::SceneObject* o = link.Get()) o->SetActive(active);
  }
  _Relinking = false;
}

// ---- StartupDelay -----------------------------------------------------------

void StartupDelay::Start() { StartRoutine(Run()); }

Engine::Routine StartupDelay::Run() {
  co_await Engine::WaitForSeconds(Delay);
  Events.Raise();
}

// ---- PlatformObject / EditorObject ------------------------------------------

void PlatformObject::Active(Engine::SceneObject* obj, bool value) {
  if (obj != nullptr) obj->SetActive(value);
}

std::string PlatformObject::PlatformName(Engine::RuntimePlatform platform) {
  using P = Engine::RuntimePlatform;
  switch (platform) {
    case P::LinuxPlayer: return "LinuxPlayer";
    case P::WindowsPlayer: return "WindowsPlayer";
    case P::OSXPlayer: return "OSXPlayer";
    case P::Android: return "Android";
    case P::IPhonePlayer: return "IPhonePlayer";
    case P::WebGLPlayer: return "WebGLPlayer";
  }
  // A value without a case is named by its number, so 42 would read "42".
  return std::to_string(static_cast<int>(platform));
}

void PlatformObject::OnValidate() {
  for (PlatformData& p : Platforms) p.Name = PlatformName(p.Platform);
}

void PlatformObject::Awake() {
  const Engine::RuntimePlatform running = Engine::Application::platform();
  bool matched = false;
  // Entries apply in order, so an object listed twice ends as its last entry says. A matching
  // entry counts even when its object is missing.
  for (const PlatformData& p : Platforms) {
    const bool here = p.Platform == running;
    matched = matched || here;
    if (Engine::SceneObject* o = p.Object.Get()) o->SetActive(here);
  }
  // On a match EditorObject is left as it is, not switched off.
  if (!matched) Active(EditorObject.Get(), true);
}

void EditorObject::Awake() { gameObject().SetActive(false); }

}  // namespace Tarvo::Framework::Modules

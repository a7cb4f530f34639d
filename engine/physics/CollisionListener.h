// CollisionListener: a component that also derives from this class receives the
// physics notices of the colliders on its object (and of the colliders attached
// to the rigid body on its object). Notices come after each fixed step, in this
// order: every trigger and collision enter of the step, then the stays, then the
// exits; each pair in the order the step found it, first to the lower-numbered
// collider's side. A pair that began in a step sends no stay in it. Disabling
// or destroying a collider sends the exits of its pairs at once. Notices reach
// disabled components too; handlers may disable or destroy anything.
#pragma once

namespace Engine {

class Collider;
struct Collision;

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
};

}  // namespace Engine

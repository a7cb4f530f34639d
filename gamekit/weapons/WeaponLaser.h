// WeaponLaser: a laser sight drawn by the object's line renderer from the
// object along its forward axis, to the weapon's Target when it has one, else to
// what a ray over Range against Layers (triggers ignored) hits, else for the
// whole Range. LaserPoint, a weak reference to an object (usually a child),
// marks the hit, scaled from MinPointScale near to MaxPointScale at Range; it is
// hidden when nothing is hit. Works in the fixed step; idle without the sibling
// Weapon (a warning at creation).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace Engine {
class LineRenderer;
class SceneObject;
}  // namespace Engine

namespace Tarvo::Framework::Weapons {

class Weapon;

class WeaponLaser : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> LaserPoint;
  float MinPointScale = 0.1f;
  float MaxPointScale = 1.0f;
  float Range = 100.0f;
  int Layers = Engine::Physics::DefaultRaycastLayers;

  // The fixed step's work (tests may run it directly).
  void UpdateLaser();

 protected:
  void Awake() override;
  void FixedUpdate() override { UpdateLaser(); }

 private:
  Engine::Ref<Engine::LineRenderer> _Line;
  Engine::Ref<Weapon> _Weapon;
};

}  // namespace Tarvo::Framework::Weapons

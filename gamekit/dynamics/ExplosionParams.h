// ExplosionParams: an explosion's settings, as a component that explosion
// templates carry and that weapons, bullets and shells hand to the explosions they
// spawn. Validate keeps the radius at least 0.1 and the falloff within [0, radius].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Tarvo::Framework::Dynamics {

class ExplosionParams : public Engine::Component {
 public:
  float Radius = 2.0f;
  float FalloffThickness = 2.0f;
  float Damage = 100.0f;
  float Force = 0.0f;
  Engine::ForceMode ForceMode = Engine::ForceMode::Force;
  // Tag lists; an absent list holds nothing.
  std::optional<std::vector<std::string>> IgnoreExplosion;
  std::optional<std::vector<std::string>> IgnoreRaycast = std::vector<std::string>{"Glass"};
  std::optional<std::vector<std::string>> IgnoreForce;
  bool Raycast = false;
  int AffectedLayer = 0x0FFFFFFF;
  int BlockLayer = 0x0FFFFFFF;

  void Validate();
  void OnValidate() { Validate(); }
};

}  // namespace Tarvo::Framework::Dynamics

#include "gamekit/dynamics/ExplosionParams.h"

#include <cmath>

namespace Tarvo::Framework::Dynamics {

void ExplosionParams::Validate() {
  // Not-a-number settings are taken as the smallest sound ones.
  if (!(Radius >= 0.1f)) Radius = 0.1f;
  if (!(FalloffThickness >= 0.0f)) FalloffThickness = 0.0f;
  if (FalloffThickness > Radius) FalloffThickness = Radius;
  if (std::isnan(Damage)) Damage = 0.0f;
  if (std::isnan(Force)) Force = 0.0f;
}

}  // namespace Tarvo::Framework::Dynamics

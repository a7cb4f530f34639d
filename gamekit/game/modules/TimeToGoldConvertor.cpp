#include "gamekit/game/modules/TimeToGoldConvertor.h"

#include <cmath>
#include <limits>

namespace Tarvo::Game::Modules {

int TimeToGoldConvertor::Convert(float duration) const {
  const double v = std::floor(std::pow(static_cast<double>(TimeFactor) * duration, static_cast<double>(PowerFactor)));
  if (!std::isfinite(v) || v < 2.0) return 1;
  // The cast of a larger value would be undefined.
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

}  // namespace Tarvo::Game::Modules

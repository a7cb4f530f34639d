// TimeToGoldConvertor: the coins a play time earns, floor((TimeFactor x
// seconds) ^ PowerFactor), at least 1 (also for a negative, infinite or undefined
// result) and at most the largest int.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Tarvo::Game::Modules {

class TimeToGoldConvertor : public Engine::Component {
 public:
  float TimeFactor = 0.025f;
  float PowerFactor = 0.72f;
  std::vector<int> Samples;  // editor data, not read

  int Convert(float duration) const;
};

}  // namespace Tarvo::Game::Modules

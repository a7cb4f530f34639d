// NavGenObject: marks geometry shown only while navigation data is generated.
// EnableForBake switches the renderer on every such object, inactive ones
// included; objects without a renderer are skipped.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo::Framework::AI {

class NavGenObject : public Engine::Component {
 public:
  static void EnableForBake(bool enable);
};

}  // namespace Tarvo::Framework::AI

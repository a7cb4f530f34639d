// A host that controllers announce themselves to (the gameplay kit's actor
// manager). Managers register with Global::Register and must unregister before
// they are destroyed: the root keeps plain pointers to them.
#pragma once

#include "base/components/GameplayKit.h"

namespace Tarvo::Framework {

class IControllerManager {
 public:
  virtual ~IControllerManager() = default;
  virtual void Register(Controller& controller) = 0;
  // Whether this manager had the controller and removed it.
  virtual bool UnRegister(Controller& controller) = 0;
};

}  // namespace Tarvo::Framework

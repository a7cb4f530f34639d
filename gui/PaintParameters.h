// PaintParameters: a holder for what a host hands its drawing (an offset and any
// object). Nothing in the tree reads it.
#pragma once

#include <any>

#include "engine/math/Vector2.h"

namespace Tarvo::Framework::GUI {

class PaintParameters {
 public:
  Engine::Vector2 ScreenOffset;
  std::any UserData;
};

}  // namespace Tarvo::Framework::GUI

// GetGemButton: adds 100 gems.
#pragma once

#include "engine/core/Component.h"

class GetGemButton : public Engine::Component {
 public:
  static constexpr int Gems = 100;
  // Nothing without a game database.
  void Click();
};

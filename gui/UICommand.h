// UICommand: a key command for the tree, read from input polling (GetDefaultInput)
// or made by a host. MousePosition is in GUI coordinates (y down from the top).
#pragma once

#include "engine/math/Vector2.h"
#include "gui/Enums.h"

namespace Tarvo::Framework::GUI {

class UICommand {
 public:
  KeyCommand Key = KeyCommand::None;
  Engine::Vector2 MousePosition;
  bool Control = false;
  bool Shift = false;
  bool Alt = false;

  void Reset();
  // This frame's keys: true when a command key went down, or Shift or Control is held.
  bool GetDefaultInput();
};

}  // namespace Tarvo::Framework::GUI

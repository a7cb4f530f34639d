// Dock: the side an element docks against, shared by the dock panel of the screen
// UI and the retained controls of the immediate-mode GUI. Stored as a 32-bit int.
#pragma once

#include <cstdint>

namespace Tarvo::Framework::GUI {

enum class Dock : std::int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

}  // namespace Tarvo::Framework::GUI

// The enumerations of the retained control tree, with their integer values as
// stored and compared. Dock is the screen UI's (ui/layout/Dock.h), shared with it.
#pragma once

#include <cstdint>

#include "ui/layout/Dock.h"

namespace Tarvo::Framework::GUI {

enum class ControlType : std::int32_t { Control = 0, Panel = 1, Frame = 2 };
enum class HorizontalAlignment : std::int32_t { Left = 0, Center = 1, Right = 2, Stretch = 3 };
enum class VerticalAlignment : std::int32_t { Top = 0, Center = 1, Bottom = 2, Stretch = 3 };
enum class Visibility : std::int32_t { Visible = 0, Hidden = 1, Collapsed = 2 };
enum class Orientation : std::int32_t { Horizontal = 0, Vertical = 1 };

enum class MouseButton : std::int32_t {
  None = 0,
  Mouse0 = 1,
  Mouse1 = 2,
  Mouse2 = 3,
  Mouse3 = 4,
  Mouse4 = 5,
  Mouse5 = 6,
  Mouse6 = 7,
  Other = 8,
  Left = 1,
  Right = 2,
  Middle = 3,
};

enum class KeyCommand : std::int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Enter = 5, Cancel = 6, Home = 7, End = 8, Tab = 9 };

}  // namespace Tarvo::Framework::GUI

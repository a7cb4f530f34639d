// The four colours of the letter states, shared by letter blocks and keyboard
// keys: one colour block per state, alike but for the normal colour. The
// textual groups Hex and HexSharp hold the same colours for authoring tools.
#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"
#include "game/round/KeyState.h"

class Colors {
 public:
  static const Engine::UI::ColorBlock& NormalKey();
  static const Engine::UI::ColorBlock& NotExistKey();
  static const Engine::UI::ColorBlock& ExistKey();
  static const Engine::UI::ColorBlock& ExistAndCorrectKey();

  // The normal colour of the state's block; any value outside 1..3 takes Normal's.
  // Blocks and keys are tinted with it (the game page's GetKeyColor forwards here).
  static Engine::Color GetKeyColor(KeyState state);

  struct Hex {
    static constexpr const char* NormalKey = "FFFFFF";
    static constexpr const char* NotExistKey = "848484";
    static constexpr const char* ExistKey = "FFA500";
    static constexpr const char* ExistAndCorrectKey = "05E27B";
  };
  struct HexSharp {
    static constexpr const char* NormalKey = "#FFFFFF";
    static constexpr const char* NotExistKey = "#848484";
    static constexpr const char* ExistKey = "#FFA500";
    static constexpr const char* ExistAndCorrectKey = "#05E27B";
  };
};

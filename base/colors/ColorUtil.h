// ColorUtil: one-channel changes, six-digit hexadecimal colour text ("FF8000",
// red first, no '#', alpha dropped on writing and 1 on reading) and approximate
// comparison. HexToColor throws Engine::ArgumentOutOfRangeException for a text
// shorter than six characters and Engine::FormatException for a pair that is not hex.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Tarvo::Framework {

class ColorUtil {
 public:
  static Engine::Color ChangeR(Engine::Color c, float r) { c.r = r; return c; }
  static Engine::Color ChangeG(Engine::Color c, float g) { c.g = g; return c; }
  static Engine::Color ChangeB(Engine::Color c, float b) { c.b = b; return c; }
  static Engine::Color ChangeA(Engine::Color c, float a) { c.a = a; return c; }

  static std::string ColorToHex(Engine::Color32 color);
  static Engine::Color HexToColor(std::string_view hex);

  static bool Approximately(const Engine::Color& c1, const Engine::Color& c2);
  static bool ApproximatelyRGB(const Engine::Color& c1, const Engine::Color& c2);
};

}  // namespace Tarvo::Framework

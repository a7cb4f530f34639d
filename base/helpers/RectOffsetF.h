// RectOffsetF: a float padding (Left, Right, Top, Bottom). ToString writes
// "RectOffset (l:1 r:2 t:3 b:4)"; `format` is a precision like "F2" (fixed, 2
// digits) or "G" / empty (shortest), and the numbers take the decimal separator
// and negative sign of `formatProvider` (none: the invariant form, "." and "-").
#pragma once

#include <string>
#include <string_view>

namespace Tarvo::Framework {

// The number symbols a text form uses; the default is the invariant culture's.
struct NumberFormatInfo {
  std::string NumberDecimalSeparator = ".";
  std::string NegativeSign = "-";
};

struct RectOffsetF {
  float Left = 0.0f;
  float Right = 0.0f;
  float Top = 0.0f;
  float Bottom = 0.0f;

  constexpr RectOffsetF() = default;
  constexpr RectOffsetF(float left, float right, float top, float bottom)
      : Left(left), Right(right), Top(top), Bottom(bottom) {}

  float Horizontal() const { return Left + Right; }
  float Vertical() const { return Top + Bottom; }

  std::string ToString(std::string_view format = {}) const { return ToString(format, nullptr); }
  std::string ToString(std::string_view format, const NumberFormatInfo* formatProvider) const;
};

}  // namespace Tarvo::Framework

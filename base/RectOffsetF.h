// RectOffsetF: a float padding (Left, Right, Top, Bottom). ToString writes
// "RectOffset (l:1 r:2 t:3 b:4)" in the invariant number form; `format` is a
// printf-style precision like "F2" (fixed, 2 digits) or "G" / empty (shortest).
#pragma once

#include <string>
#include <string_view>

namespace Tarvo::Framework {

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

  std::string ToString(std::string_view format = {}) const;
};

}  // namespace Tarvo::Framework

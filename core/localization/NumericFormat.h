// Numeric format strings for display, in the invariant culture ("." decimal
// point, "," group separator): the standard ones F, N, P, E, G and R (a letter,
// either case, and an optional precision 0-99) and custom patterns of "0" and
// "#" digit places with ".", "," (grouping between digit places, scaling by
// 1000 right before the point or the end), "%" (times 100), quoted or
// backslash-escaped literals and other characters copied as they are; a ";"
// starts a section for negative values. An empty format gives the default
// single-precision text. Anything else (a letter with no meaning, D for a
// fraction) is a caller's error: Engine::FormatException.
#pragma once

#include <string>
#include <string_view>

namespace Tarvo::Framework {

class NumericFormat {
 public:
  // A float's text: its 7 significant digits, rounded halves away from zero.
  static std::string Format(float value, std::string_view format);
};

}  // namespace Tarvo::Framework

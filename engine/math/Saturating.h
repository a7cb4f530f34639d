// Saturating integer arithmetic for numbers that come from data, a server or the
// editor: a conversion or an operation outside the target type's range gives its
// nearest limit (NaN gives 0) instead of undefined behaviour. Pure functions.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::Mathf {

// A whole double to a 64-bit int (2^63 itself is out of range).
inline std::int64_t SaturatingToInt64(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (whole < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}
// A 64-bit intermediate narrowed to int, saturating: sums and products of two
// ints from data never wrap.
inline constexpr int SaturateToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
inline constexpr int SaturatingAdd(int a, int b) { return SaturateToInt(std::int64_t{a} + b); }
inline constexpr int SaturatingMultiply(int a, int b) { return SaturateToInt(std::int64_t{a} * b); }

}  // namespace Engine::Mathf

// Color32: an RGBA colour of four bytes (r, g, b, a in that order), a value
// type. From a Color each channel is clamped to [0, 1], scaled by 255 and
// rounded ties-to-even; to a Color each byte is divided by 255.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace Engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(const Color& c)  // NOLINT(google-explicit-constructor): converts implicitly, as engines do
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const {  // NOLINT(google-explicit-constructor)
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {Blend(x.r, y.r, t), Blend(x.g, y.g, t), Blend(x.b, y.b, t), Blend(x.a, y.a, t)};
  }
  static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

 private:
  static std::uint8_t ToByte(float channel) {
    // NaN would make the cast undefined; it counts as 0.
    if (std::isnan(channel)) return 0;
    return static_cast<std::uint8_t>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f));
  }
  // Truncates towards zero, as the engine's byte blend does; clamped to a byte.
  static std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t) {
    const float v = from + (to - from) * t;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<std::uint8_t>(v);
  }
};

constexpr bool operator==(const Color32& x, const Color32& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

}  // namespace Engine

// MinMax and MinMaxInt: range settings (Min, Max) with random, clamped and
// interpolated values. No invariant: Min may exceed Max (Clamp then favours Min).
// Random draws from the engine's shared generator: MinMax includes both ends,
// MinMaxInt excludes Max. MinMaxInt.Lerp rounds halves to the even neighbour.
#pragma once

#include <cstdint>

namespace Tarvo::Framework {

struct MinMax {
  float Min = 0.0f;
  float Max = 0.0f;

  constexpr MinMax() = default;
  constexpr MinMax(float min, float max) : Min(min), Max(max) {}

  float Delta() const { return Max - Min; }
  float Center() const { return (Max + Min) * 0.5f; }
  float Clamp(float value) const;
  float Random() const;
  float Lerp(float t) const;
  float LerpAngle(float t) const;
  float InverseLerp(float value) const;
  int Compare(float value) const;
};

struct MinMaxInt {
  int Min = 0;
  int Max = 0;

  constexpr MinMaxInt() = default;
  constexpr MinMaxInt(int min, int max) : Min(min), Max(max) {}

  // Integer arithmetic wraps around at the ends of the int range (never undefined).
  int Delta() const { return Wrap(static_cast<std::uint32_t>(Max) - static_cast<std::uint32_t>(Min)); }
  float Center() const {
    return static_cast<float>(Wrap(static_cast<std::uint32_t>(Min) + static_cast<std::uint32_t>(Max))) * 0.5f;
  }
  float Clamp(int value) const;
  int Random() const;
  int Lerp(float t) const;
  float InverseLerp(float value) const;
  int Compare(int value) const;

 private:
  static constexpr int Wrap(std::uint32_t v) { return static_cast<int>(v); }
};

}  // namespace Tarvo::Framework

// Random: the shared, seedable random generator (xorshift128). Integer ranges
// exclude the maximum (Range(0, 3) gives 0, 1 or 2; an empty range gives min);
// float ranges and value() include both ends. Tests may swap the source for a
// scripted one; InitState restores the built-in generator with the given seed.
#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::uint32_t NextUInt() = 0;
  // Uniform in [0, 1], both ends included.
  virtual float NextValue() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }
};

class Random {
 public:
  static void InitState(int seed);
  static int Range(int min, int maxExclusive);
  static float Range(float min, float maxInclusive);
  static float value();
  // A point on the unit sphere, uniform over its surface (x, y, z).
  static void onUnitSphere(float& x, float& y, float& z);
  // nullptr restores the built-in generator (seeded from the clock at start-up).
  static void SetSource(std::shared_ptr<RandomSource> source);
  static RandomSource& source();
};

}  // namespace Engine

#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

class XorShift128 final : public RandomSource {
 public:
  explicit XorShift128(int seed) { Seed(seed); }
  void Seed(int seed) {
    x_ = static_cast<std::uint32_t>(seed);
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
  }
  std::uint32_t NextUInt() override {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
  }

 private:
  std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

std::shared_ptr<RandomSource> SeededFromClock() {
  return std::make_shared<XorShift128>(static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

std::shared_ptr<RandomSource>& Current() {
  static std::shared_ptr<RandomSource> source = SeededFromClock();
  return source;
}

}  // namespace

void Random::InitState(int seed) { Current() = std::make_shared<XorShift128>(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Current()->NextUInt() % span);
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Current()->NextValue(); }

float Random::value() { return Current()->NextValue(); }

void Random::onUnitSphere(float& x, float& y, float& z) {
  // Uniform height and angle give a uniform surface (Archimedes).
  const float h = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - h * h));
  x = r * std::cos(angle);
  y = h;
  z = r * std::sin(angle);
}

void Random::SetSource(std::shared_ptr<RandomSource> source) { Current() = source ? std::move(source) : SeededFromClock(); }

RandomSource& Random::source() { return *Current(); }

}  // namespace Engine

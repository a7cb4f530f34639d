#include "engine/math/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

// The value at t of keys sorted by time, read through get.
template <class Key, class T, class Get>
T Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, T none, Get get) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    if (mode == Gradient::Mode::Fixed) return get(keys[i]);
    const float span = keys[i].time - keys[i - 1].time;
    const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
    return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
  }
  return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, Mode mode)
    : colors_(std::move(colors)), alphas_(std::move(alphas)), mode_(mode) {
  std::stable_sort(colors_.begin(), colors_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphas_.begin(), alphas_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
  const Color rgb = Sample(colors_, t, mode_, Color(1, 1, 1, 1), [](const GradientColorKey& k) { return k.color; });
  const float a = Sample(alphas_, t, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return Color(rgb.r, rgb.g, rgb.b, a);
}

}  // namespace Engine

// Gradient: a colour of a parameter t in [0, 1] from colour keys and alpha keys
// (each a value at a time), blended linearly between keys or held as the next key
// (Fixed). Before the first key and after the last the end key holds. No keys:
// opaque white. Keys may come in any order; the constructor sorts them by time.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

class Gradient {
 public:
  enum class Mode { Blend, Fixed };

  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, Mode mode = Mode::Blend);

  Color Evaluate(float t) const;

  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
  Mode mode() const { return mode_; }

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
  Mode mode_ = Mode::Blend;
};

}  // namespace Engine

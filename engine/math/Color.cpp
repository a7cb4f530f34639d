#include "engine/math/Color.h"

#include <cmath>

namespace Engine {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float max = rgb.maxColorComponent();
  const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;  // grey: hue is undefined, report red
    return;
  }
  float sector;
  if (max == rgb.r)
    sector = (rgb.g - rgb.b) / delta;
  else if (max == rgb.g)
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  else
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  h = sector / 6.0f;
  if (h < 0.0f) h += 1.0f;
  if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color out{v, v, v, 1.0f};
  if (s > 0.0f) {
    // A hue that is no number would make the sector below undefined; it reads as red.
    if (!std::isfinite(h)) h = 0.0f;
    // Hue wraps: 1 is red again.
    const float scaled = (h - std::floor(h)) * 6.0f;
    const int sector = static_cast<int>(std::floor(scaled)) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Rows: hue sector -> (r, g, b).
    switch (sector) {
      case 0: out = {v, t, p, 1.0f}; break;  // red to yellow
      case 1: out = {q, v, p, 1.0f}; break;  // yellow to green
      case 2: out = {p, v, t, 1.0f}; break;  // green to cyan
      case 3: out = {p, q, v, 1.0f}; break;  // cyan to blue
      case 4: out = {t, p, v, 1.0f}; break;  // blue to magenta
      default: out = {v, p, q, 1.0f}; break; // magenta to red
    }
  }
  if (!hdr) {
    out.r = Mathf::Clamp01(out.r);
    out.g = Mathf::Clamp01(out.g);
    out.b = Mathf::Clamp01(out.b);
  }
  return out;
}

}  // namespace Engine

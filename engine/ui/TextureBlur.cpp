#include "engine/ui/TextureBlur.h"

#include <algorithm>

#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {

// One box pass of width 2r+1 along a line of n pixels (stride apart), clamped at
// the ends, from `in` to `out`, on four channels kept as integers.
void BoxLine(const Color32* in, Color32* out, int n, int stride, int r) {
  const int window = 2 * r + 1;
  auto at = [&](int i) -> const Color32& { return in[static_cast<std::ptrdiff_t>(std::clamp(i, 0, n - 1)) * stride]; };
  std::uint32_t sr = 0, sg = 0, sb = 0, sa = 0;
  for (int i = -r; i <= r; ++i) {
    const Color32& c = at(i);
    sr += c.r;
    sg += c.g;
    sb += c.b;
    sa += c.a;
  }
  for (int i = 0; i < n; ++i) {
    Color32& o = out[static_cast<std::ptrdiff_t>(i) * stride];
    o.r = static_cast<std::uint8_t>(sr / static_cast<std::uint32_t>(window));
    o.g = static_cast<std::uint8_t>(sg / static_cast<std::uint32_t>(window));
    o.b = static_cast<std::uint8_t>(sb / static_cast<std::uint32_t>(window));
    o.a = static_cast<std::uint8_t>(sa / static_cast<std::uint32_t>(window));
    const Color32& add = at(i + r + 1);
    const Color32& drop = at(i - r);
    sr += add.r - drop.r;
    sg += add.g - drop.g;
    sb += add.b - drop.b;
    sa += add.a - drop.a;
  }
}

}  // namespace

void BlurPixels(const Texture& source, int radius, std::vector<Color32>& out) {
  const std::vector<Color32>& pixels = source.GetPixels32();
  out = pixels;
  const int w = source.width(), h = source.height();
  if (radius <= 0 || w <= 0 || h <= 0) return;
  // Three boxes of a third of the radius each spread like a Gaussian of that radius.
  const int r = std::max(1, radius / 3);
  std::vector<Color32> scratch(out.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      BoxLine(out.data() + static_cast<std::ptrdiff_t>(y) * w, scratch.data() + static_cast<std::ptrdiff_t>(y) * w, w, 1, r);
    }
    for (int x = 0; x < w; ++x) BoxLine(scratch.data() + x, out.data() + x, h, w, r);
  }
}

}  // namespace Engine::UI

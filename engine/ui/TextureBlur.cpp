#include "engine/ui/TextureBlur.h"

#include <algorithm>

#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {

// Division by the window as a multiply and a shift: sums stay below 2^8 * 2^15.
struct Divider {
  std::uint64_t mul;
  explicit Divider(int window) : mul(((std::uint64_t{1} << 32) + static_cast<std::uint64_t>(window) - 1) / static_cast<std::uint64_t>(window)) {}
  std::uint8_t operator()(std::uint32_t sum) const { return static_cast<std::uint8_t>((sum * mul) >> 32); }
};

// One box pass of width 2r+1 along each row, edges clamped.
void BoxRows(const Color32* in, Color32* out, int w, int h, int r, const Divider& div) {
  for (int y = 0; y < h; ++y) {
    const Color32* row = in + static_cast<std::ptrdiff_t>(y) * w;
    Color32* dst = out + static_cast<std::ptrdiff_t>(y) * w;
    std::uint32_t s[4] = {0, 0, 0, 0};
    for (int i = -r; i <= r; ++i) {
      const Color32& c = row[std::clamp(i, 0, w - 1)];
      s[0] += c.r, s[1] += c.g, s[2] += c.b, s[3] += c.a;
    }
    for (int x = 0; x < w; ++x) {
      dst[x] = Color32(div(s[0]), div(s[1]), div(s[2]), div(s[3]));
      const Color32& add = row[std::min(x + r + 1, w - 1)];
      const Color32& drop = row[std::max(x - r, 0)];
      s[0] += add.r, s[1] += add.g, s[2] += add.b, s[3] += add.a;
      s[0] -= drop.r, s[1] -= drop.g, s[2] -= drop.b, s[3] -= drop.a;
    }
  }
}

// The same down the columns, sweeping whole rows so memory is read in order.
void BoxColumns(const Color32* in, Color32* out, int w, int h, int r, const Divider& div, std::vector<std::uint32_t>& sums) {
  sums.assign(static_cast<std::size_t>(w) * 4, 0);
  auto row = [&](int y) { return in + static_cast<std::ptrdiff_t>(std::clamp(y, 0, h - 1)) * w; };
  for (int i = -r; i <= r; ++i) {
    const Color32* src = row(i);
    for (int x = 0; x < w; ++x) {
      std::uint32_t* s = &sums[static_cast<std::size_t>(x) * 4];
      s[0] += src[x].r, s[1] += src[x].g, s[2] += src[x].b, s[3] += src[x].a;
    }
  }
  for (int y = 0; y < h; ++y) {
    Color32* dst = out + static_cast<std::ptrdiff_t>(y) * w;
    const Color32* add = row(y + r + 1);
    const Color32* drop = row(y - r);
    for (int x = 0; x < w; ++x) {
      std::uint32_t* s = &sums[static_cast<std::size_t>(x) * 4];
      dst[x] = Color32(div(s[0]), div(s[1]), div(s[2]), div(s[3]));
      s[0] += add[x].r, s[1] += add[x].g, s[2] += add[x].b, s[3] += add[x].a;
      s[0] -= drop[x].r, s[1] -= drop[x].g, s[2] -= drop[x].b, s[3] -= drop[x].a;
    }
  }
}

void Blur(std::vector<Color32>& out, int w, int h, int radius) {
  if (radius <= 0 || w <= 0 || h <= 0) return;
  // Three boxes of a third of the radius each spread like a Gaussian of that radius.
  const int r = std::max(1, radius / 3);
  const Divider div(2 * r + 1);
  thread_local std::vector<Color32> scratch;
  thread_local std::vector<std::uint32_t> sums;
  scratch.resize(out.size());
  for (int pass = 0; pass < 3; ++pass) {
    BoxRows(out.data(), scratch.data(), w, h, r, div);
    BoxColumns(scratch.data(), out.data(), w, h, r, div, sums);
  }
}

}  // namespace

void BlurPixels(const Texture& source, int radius, std::vector<Color32>& out) {
  const std::vector<Color32>& pixels = source.GetPixels32();
  out.assign(pixels.begin(), pixels.end());
  Blur(out, source.width(), source.height(), radius);
}

void BlurForDrawing(const Texture& source, int radius, std::vector<Color32>& out, int& width, int& height) {
  const int w = source.width(), h = source.height();
  int scale = radius >= 8 ? 4 : radius >= 2 ? 2 : 1;
  while (scale > 1 && (w < scale || h < scale)) scale /= 2;
  if (scale == 1) {
    width = w;
    height = h;
    BlurPixels(source, radius, out);
    return;
  }
  width = w / scale;
  height = h / scale;
  const std::vector<Color32>& in = source.GetPixels32();
  out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const auto area = static_cast<std::uint32_t>(scale * scale);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t s[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < scale; ++dy) {
        const Color32* row = &in[static_cast<std::size_t>(y * scale + dy) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(x * scale)];
        for (int dx = 0; dx < scale; ++dx) s[0] += row[dx].r, s[1] += row[dx].g, s[2] += row[dx].b, s[3] += row[dx].a;
      }
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          Color32(static_cast<std::uint8_t>(s[0] / area), static_cast<std::uint8_t>(s[1] / area),
                  static_cast<std::uint8_t>(s[2] / area), static_cast<std::uint8_t>(s[3] / area));
    }
  }
  Blur(out, width, height, radius / scale);
}

}  // namespace Engine::UI

#include "engine/ui/TextureBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/ui/Texture.h"

namespace Engine::UI {
namespace {

TEST(TextureBlur, SpreadsAPointKeepsFlatAreasAndCopiesAtZero) {
  Texture2D t(21, 21);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) t.SetPixel32(x, y, Color32(0, 0, 0, 255));
  t.SetPixel32(10, 10, Color32(255, 255, 255, 255));
  std::vector<Color32> out;
  BlurPixels(t, 0, out);
  EXPECT_EQ(out, t.GetPixels32()) << "radius 0 copies";
  BlurPixels(t, 6, out);
  auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y * 21 + x)]; };
  EXPECT_LT(at(10, 10).r, 255);
  EXPECT_GT(at(10, 10).r, at(12, 10).r) << "brightest at the centre";
  EXPECT_NEAR(at(12, 10).r, at(10, 12).r, 1) << "the same both ways, but for rounding";
  EXPECT_EQ(at(0, 0).r, 0) << "far corners stay dark";
  EXPECT_EQ(at(0, 0).a, 255) << "an opaque picture stays opaque";
}

// The blur as plainly as it can be written: per pixel and channel, clamped windows
// of 2r+1 (r a third of the radius), each pass's mean rounded down.
std::vector<Color32> PlainBlur(std::vector<Color32> px, int w, int h, int radius) {
  if (radius <= 0) return px;
  const int r = std::max(1, radius / 3);
  auto at = [&](const std::vector<Color32>& v, int x, int y, int ch) {
    const Color32& c = v[static_cast<std::size_t>(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
    return ch == 0 ? c.r : ch == 1 ? c.g : ch == 2 ? c.b : c.a;
  };
  for (int pass = 0; pass < 6; ++pass) {
    std::vector<Color32> next(px.size());
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int sum[4] = {0, 0, 0, 0};
        for (int ch = 0; ch < 4; ++ch)
          for (int k = -r; k <= r; ++k) sum[ch] += pass % 2 == 0 ? at(px, x + k, y, ch) : at(px, x, y + k, ch);
        const int n = 2 * r + 1;
        next[static_cast<std::size_t>(y * w + x)] =
            Color32(static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                    static_cast<std::uint8_t>(sum[2] / n), static_cast<std::uint8_t>(sum[3] / n));
      }
    }
    px = std::move(next);
  }
  return px;
}

// The fast passes (whole rows of bytes, several channels at once, windows summed
// afresh or slid, narrow or wide sums) give exactly the plain blur's bytes, edges
// and pictures narrower than the window included; the drawing's copy is the plain
// blur of the block averages.
TEST(TextureBlur, MatchesThePlainBlurByteForByte) {
  struct Case {
    int w, h, radius;
  };
  const Case cases[] = {{1, 1, 3},   {1, 9, 6},    {9, 1, 6},    {2, 3, 14},   {37, 23, 1},  {37, 23, 3},
                        {37, 23, 9}, {37, 23, 15}, {23, 37, 24}, {40, 30, 51}, {19, 17, 60}, {50, 30, 100}};
  std::mt19937 random(29);
  for (const Case& c : cases) {
    Texture2D t(c.w, c.h);
    std::vector<Color32> px(static_cast<std::size_t>(c.w * c.h));
    for (Color32& p : px)
      p = Color32(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                  static_cast<std::uint8_t>(random()), random() % 3 == 0 ? 255 : static_cast<std::uint8_t>(random()));
    t.SetPixels32(px);
    std::vector<Color32> out;
    BlurPixels(t, c.radius, out);
    EXPECT_EQ(out, PlainBlur(px, c.w, c.h, c.radius)) << c.w << " x " << c.h << " at " << c.radius;

    int w = 0, h = 0;
    BlurForDrawing(t, c.radius, out, w, h);
    int scale = c.radius >= 8 ? 4 : c.radius >= 2 ? 2 : 1;
    while (scale > 1 && (c.w < scale || c.h < scale)) scale /= 2;
    ASSERT_EQ(w, c.w / scale);
    ASSERT_EQ(h, c.h / scale);
    std::vector<Color32> shrunk(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int sum[4] = {0, 0, 0, 0};
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            const Color32& p = px[static_cast<std::size_t>((y * scale + dy) * c.w + x * scale + dx)];
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
          }
        }
        const int area = scale * scale;
        shrunk[static_cast<std::size_t>(y * w + x)] =
            Color32(static_cast<std::uint8_t>(sum[0] / area), static_cast<std::uint8_t>(sum[1] / area),
                    static_cast<std::uint8_t>(sum[2] / area), static_cast<std::uint8_t>(sum[3] / area));
      }
    }
    EXPECT_EQ(out, PlainBlur(shrunk, w, h, c.radius / scale))
        << "drawn copy of " << c.w << " x " << c.h << " at " << c.radius;
  }
}

}  // namespace
}  // namespace Engine::UI

#include "engine/ui/Texture.h"

#include <gtest/gtest.h>

namespace Engine::UI {
namespace {

Color32 Source(int x, int y) { return Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 100); }

// ReadPixels copies the part of the rectangle inside both textures, wherever the
// rectangle or the destination lies, and a texture without alpha reads opaque.
TEST(Texture, ReadPixelsCopiesTheOverlapOnly) {
  RenderTexture from(9, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) from.SetPixel32(x, y, Source(x, y));
  struct Case {
    const char* name;
    Rect source;
    int destX, destY;
    TextureFormat format;
  };
  const Case cases[] = {
      {"whole", Rect(0, 0, 9, 6), 0, 0, TextureFormat::RGBA32},
      {"inner part moved", Rect(2, 1, 4, 3), 1, 2, TextureFormat::RGBA32},
      {"source past every edge", Rect(-3, -2, 20, 12), 0, 0, TextureFormat::ARGB32},
      {"destination off to the left and below", Rect(0, 0, 9, 6), -4, -3, TextureFormat::RGBA32},
      {"destination off to the right and above", Rect(1, 1, 8, 5), 5, 3, TextureFormat::RGBA32},
      {"nothing in common", Rect(10, 0, 4, 4), 0, 0, TextureFormat::RGBA32},
      {"without alpha", Rect(0, 0, 9, 6), 0, 0, TextureFormat::RGB24},
  };
  for (const Case& c : cases) {
    Texture2D to(7, 5, c.format);
    RenderTexture::SetActive(&from);
    to.ReadPixels(c.source, c.destX, c.destY);
    RenderTexture::SetActive(nullptr);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        const int fx = static_cast<int>(c.source.x) + x - c.destX, fy = static_cast<int>(c.source.y) + y - c.destY;
        const bool inside = x >= c.destX && y >= c.destY && x - c.destX < c.source.width &&
                            y - c.destY < c.source.height && fx >= 0 && fy >= 0 && fx < 9 && fy < 6;
        Color32 expected = inside ? Source(fx, fy) : Color32(0, 0, 0, 0);
        if (inside && c.format == TextureFormat::RGB24) expected.a = 255;
        ASSERT_EQ(to.GetPixel32(x, y), expected) << c.name << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace Engine::UI

#include "engine/ui/TextureBlur.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Engine::UI

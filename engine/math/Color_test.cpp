#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color32.h"

namespace Engine {
namespace {

TEST(Color, NamedColoursAndArithmetic) {
  EXPECT_TRUE(Color::red.Equals({1, 0, 0, 1}));
  EXPECT_TRUE(Color::clear.Equals({0, 0, 0, 0}));
  EXPECT_TRUE(Color::gray.Equals(Color::grey));
  EXPECT_TRUE(Color(0.1f, 0.2f, 0.3f).Equals({0.1f, 0.2f, 0.3f, 1}));  // alpha defaults to 1
  EXPECT_TRUE((Color::red + Color::blue).Equals({1, 0, 1, 2}));
  EXPECT_TRUE((Color(0.5f, 1, 1, 1) * Color(0.5f, 0.5f, 0, 1)).Equals({0.25f, 0.5f, 0, 1}));
  EXPECT_TRUE((Color::white * 0.5f).Equals({0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f).Equals({0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3).Equals(Color::white));
  EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
  EXPECT_NEAR(Color::red.grayscale(), 0.299f, 1e-6f);
  EXPECT_TRUE(Color(1, 0, 0, 1) == Color(1, 0, 0, 1.000001f));
  EXPECT_FALSE(Color(1, 0, 0, 1) == Color(1, 0, 0, 0.99f));
}

TEST(Color, HsvRoundTrip) {
  struct Case { Color rgb; float h, s, v; };
  const Case cases[] = {
      {Color::red, 0, 1, 1},           {Color::green, 1.0f / 3, 1, 1},   {Color::blue, 2.0f / 3, 1, 1},
      {Color::yellow, 231.0f / 251 / 6, 251.0f / 255, 1}, {Color::cyan, 0.5f, 1, 1}, {Color::magenta, 5.0f / 6, 1, 1},
      {Color::black, 0, 0, 0},         {Color::gray, 0, 0, 0.5f},        {{0.2f, 0.4f, 0.3f}, 5.0f / 12, 0.5f, 0.4f},
      {{1, 0, 0.5f}, 11.0f / 12, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    const Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    EXPECT_EQ(back.a, 1.0f);
  }
  EXPECT_TRUE(Color::HSVToRGB(1, 1, 1) == Color::red);  // hue wraps
  EXPECT_TRUE(Color::HSVToRGB(std::nanf(""), 1, 1) == Color::red);
  EXPECT_TRUE(Color::HSVToRGB(Mathf::Infinity, 1, 1) == Color::red);
  EXPECT_TRUE(Color::HSVToRGB(0, 1, 2).Equals({2, 0, 0, 1}));
  EXPECT_TRUE(Color::HSVToRGB(0, 1, 2, false).Equals({1, 0, 0, 1}));
}

TEST(Color32, ConversionRoundsTiesToEvenAndClamps) {
  struct Case { float channel; int byte; };
  const Case cases[] = {{0, 0},      {1, 255},     {0.5f, 128},  // 127.5 -> 128 (even)
                        {-1, 0},     {2, 255},     {0.2f, 51},   {0.7f, 178},  // 178.5 -> 178 (even)
                        {1.5f / 255, 2}, {0.5f / 255, 0}, {2.5f / 255, 2}};
  for (const Case& c : cases) {
    const Color32 c32 = Color(c.channel, c.channel, c.channel, c.channel);
    EXPECT_EQ(c32.r, c.byte) << c.channel;
    EXPECT_EQ(c32.a, c.byte) << c.channel;
  }
  const Color32 nan = Color(std::nanf(""), 0, 0, 1);
  EXPECT_EQ(nan.r, 0);
  const Color back = Color32(255, 128, 0, 51);
  EXPECT_FLOAT_EQ(back.r, 1.0f);
  EXPECT_FLOAT_EQ(back.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(back.a, 0.2f);
  // Every byte survives the trip through a float colour.
  for (int i = 0; i < 256; ++i) {
    const auto byte = static_cast<std::uint8_t>(i);
    const Color32 again = Color(Color32(byte, byte, byte, byte));
    ASSERT_EQ(again.g, byte);
  }
  EXPECT_TRUE(Color32::Lerp({0, 0, 0, 0}, {255, 10, 100, 255}, 0.5f) == Color32(127, 5, 50, 127));
  EXPECT_TRUE(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 9) == Color32(255, 255, 255, 255));
}

}  // namespace
}  // namespace Engine

#include "engine/platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

std::vector<std::uint8_t> Gradient(int width, int height) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 128,
                               static_cast<std::uint8_t>(255 - x)});
    }
  }
  return rgba;
}

TEST(ImageCodecTest, PngRoundTripIsExact) {
  auto pixels = Gradient(17, 9);
  auto png = EncodePng(17, 9, pixels);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  auto image = DecodeImage(png);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 17);
  EXPECT_EQ(image->height, 9);
  EXPECT_EQ(image->rgba, pixels);
}

// Noise does not compress: the encoder's one pass must still fit what it writes.
TEST(ImageCodecTest, PngOfNoiseRoundTrips) {
  std::vector<std::uint8_t> pixels(64 * 48 * 4);
  std::uint32_t state = 1;
  for (auto& b : pixels) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  auto image = DecodeImage(EncodePng(64, 48, pixels));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->rgba, pixels);
}

TEST(ImageCodecTest, JpegRoundTripIsClose) {
  auto pixels = Gradient(32, 16);
  auto jpeg = EncodeJpeg(32, 16, pixels, 95);
  ASSERT_GT(jpeg.size(), 3u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  auto image = DecodeImage(jpeg);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 32);
  ASSERT_EQ(image->height, 16);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(image->rgba[i + c], pixels[i + c], 16) << i;
    EXPECT_EQ(image->rgba[i + 3], 255);  // JPEG has no alpha
  }
}

TEST(ImageCodecTest, BadInputs) {
  EXPECT_THROW(EncodePng(2, 2, std::vector<std::uint8_t>(15)), ArgumentException);
  EXPECT_THROW(EncodePng(0, 2, {}), ArgumentException);
  // Two negative sides multiply to a size the buffer matches; still refused.
  EXPECT_THROW(EncodePng(-1, -4, std::vector<std::uint8_t>(16)), ArgumentException);
  EXPECT_THROW(EncodePng(16385, 1, std::vector<std::uint8_t>(16385 * 4)), ArgumentException);
  EXPECT_THROW(EncodeJpeg(1, 1, std::vector<std::uint8_t>(4), 0), ArgumentOutOfRangeException);
  EXPECT_FALSE(DecodeImage({}).has_value());
  EXPECT_FALSE(DecodeImage({'G', 'I', 'F', '8', '9', 'a'}).has_value());
  auto png = EncodePng(4, 4, Gradient(4, 4));
  png.resize(png.size() / 2);
  EXPECT_FALSE(DecodeImage(png).has_value());
  auto jpeg = EncodeJpeg(8, 8, Gradient(8, 8));
  jpeg.resize(20);
  EXPECT_FALSE(DecodeImage(jpeg).has_value());
}

}  // namespace
}  // namespace Engine

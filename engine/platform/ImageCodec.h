// PNG (libpng) and JPEG (TurboJPEG) encoding of RGBA pixel buffers, and decoding
// of either into RGBA. Pixels are 4 bytes each, rows top first, no padding.
// A buffer whose size is not width * height * 4, or a size outside the limits
// below, is a caller's error (ArgumentException). Decoding bad or oversized data returns nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top first
};

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// quality 1..100 (75 is the usual default); alpha is dropped.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba, int quality = 75);
// PNG or JPEG, told by the first bytes; at most 16384 pixels a side and 32 M pixels in all.
std::optional<Image> DecodeImage(const std::vector<std::uint8_t>& bytes);

}  // namespace Engine

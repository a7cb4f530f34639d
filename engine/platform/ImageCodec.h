// PNG (libpng) and JPEG (TurboJPEG) encoding of RGBA pixel buffers, and decoding
// of either into RGBA. Pixels are 4 bytes each, rows top first, no padding.
// A buffer whose size is not width * height * 4, or a size outside the limits
// below, is a caller's error (ArgumentException). Decoding bad or oversized data returns nullopt.
#pragma once

#include <optional>

#include "engine/core/Bytes.h"

namespace Engine {

struct Image {
  int width = 0;
  int height = 0;
  Bytes rgba;  // width * height * 4 bytes, rows top first
};

Bytes EncodePng(int width, int height, const Bytes& rgba);
// quality 1..100 (75 is the usual default); alpha is dropped.
Bytes EncodeJpeg(int width, int height, const Bytes& rgba, int quality = 75);
// PNG or JPEG, told by the first bytes; at most 16384 pixels a side and 32 M pixels in all.
std::optional<Image> DecodeImage(const Bytes& bytes);

}  // namespace Engine

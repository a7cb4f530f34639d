#include "engine/platform/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;  // 128 MiB of RGBA: a hostile header cannot ask for more

// Wide enough for a caller's int and a PNG header's unsigned 32 bits alike.
bool SizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

void CheckBuffer(int width, int height, const Bytes& rgba) {
  if (!SizeAllowed(width, height)) {
    throw ArgumentException("Invalid image size " + std::to_string(width) + "x" + std::to_string(height));
  }
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw ArgumentException("Pixel buffer size does not match the image size");
  }
}

struct TjFree {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjFree>;

std::optional<Image> DecodePng(const Bytes& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (!SizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

std::optional<Image> DecodeJpeg(const Bytes& bytes) {
  TjHandle handle(tjInitDecompress());
  if (!handle) return std::nullopt;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  auto* data = const_cast<unsigned char*>(bytes.data());
  auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) return std::nullopt;
  if (!SizeAllowed(width, height)) return std::nullopt;
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (tjDecompress2(handle.get(), data, size, out.rgba.data(), width, 0, height, TJPF_RGBA, 0) != 0) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

Bytes EncodePng(int width, int height, const Bytes& rgba) {
  CheckBuffer(width, height, rgba);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A buffer of the worst-case size lets libpng compress once; asking for the size
  // first would run the whole compression twice.
  Bytes out(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = out.size();
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    throw InvalidOperationException(std::string("PNG encoding failed: ") + image.message);
  }
  out.resize(size);
  return out;
}

Bytes EncodeJpeg(int width, int height, const Bytes& rgba, int quality) {
  CheckBuffer(width, height, rgba);
  if (quality < 1 || quality > 100) throw ArgumentOutOfRangeException("JPEG quality must be 1 to 100");
  TjHandle handle(tjInitCompress());
  if (!handle) throw InvalidOperationException("JPEG encoder unavailable");
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (tjCompress2(handle.get(), rgba.data(), width, 0, height, TJPF_RGBA, &buffer, &size, TJSAMP_420, quality, 0) != 0) {
    tjFree(buffer);
    throw InvalidOperationException(std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle.get()));
  }
  Bytes out(buffer, buffer + size);
  tjFree(buffer);
  return out;
}

std::optional<Image> DecodeImage(const Bytes& bytes) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return DecodePng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes);
  return std::nullopt;
}

}  // namespace Engine

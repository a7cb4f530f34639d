// DEFLATE over zlib: raw streams (window bits -15, no header or checksum) and
// gzip (window bits 31). Compressing fails only on a level outside -1..9
// (ArgumentOutOfRangeException) or when memory runs out (std::bad_alloc).
// Inflating bad, truncated or over-long data returns nullopt and, when `error`
// is given, says why; it never produces more than maxOutput bytes, so a small
// "bomb" cannot exhaust memory. Data of any size is fed to zlib in pieces it can
// take (its counts are 32 bits wide).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Bytes.h"

namespace Engine {

class Compression {
 public:
  using Bytes = Engine::Bytes;
  static constexpr std::size_t kDefaultMaxOutput = 256u << 20;  // 256 MiB

  static Bytes DeflateRaw(const Bytes& data, int level = -1);  // level -1: zlib's default (6)
  static Bytes DeflateRaw(const std::uint8_t* data, std::size_t size, int level = -1);

  // The whole stream; more output than maxOutput is an error. Bytes after the
  // end of the DEFLATE data are left alone.
  static std::optional<Bytes> InflateRaw(const Bytes& data, std::size_t maxOutput = kDefaultMaxOutput,
                                         std::string* error = nullptr);
  // The first `count` bytes the stream produces (fewer when it ends sooner);
  // for formats that store the length beside the stream.
  static std::optional<Bytes> InflateRawPrefix(const Bytes& data, std::size_t count, std::string* error = nullptr);

  static Bytes Gzip(const Bytes& data, int level = -1);
  static std::optional<Bytes> Gunzip(const Bytes& data, std::size_t maxOutput = kDefaultMaxOutput,
                                     std::string* error = nullptr);

  // Test hook: the largest piece handed to zlib at once (default and most: 4 GiB - 1).
  static void SetChunkSizeForTests(std::size_t bytes);
};

}  // namespace Engine

// Shared by this folder's tests: bytes from hex text, and the wrapper around an
// uncompressed message as another compressor could have made it.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"
#include "engine/platform/Compression.h"

namespace Quorv::Testing {

// "01 00 ab" -> {0x01, 0x00, 0xAB}; blanks are ignored.
inline Engine::Bytes Hex(std::string_view text) {
  Engine::Bytes out;
  int high = -1;
  for (char c : text) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(high * 16 + v));
    high = -1;
  }
  return out;
}

inline std::string ToHex(const Engine::Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

inline Engine::Bytes Trailer(std::uint32_t length) {
  return {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
          static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
}

// DEFLATE of the message followed by the given raw length.
inline Engine::Bytes Wrap(const Engine::Bytes& message, std::uint32_t rawLength) {
  Engine::Bytes out = Engine::Compression::DeflateRaw(message);
  const Engine::Bytes trailer = Trailer(rawLength);
  out.insert(out.end(), trailer.begin(), trailer.end());
  return out;
}
inline Engine::Bytes Wrap(const Engine::Bytes& message) {
  return Wrap(message, static_cast<std::uint32_t>(message.size()));
}

}  // namespace Quorv::Testing

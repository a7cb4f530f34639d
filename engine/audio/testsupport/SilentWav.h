// Test support: the bytes of a 16-bit PCM WAV file of silence, `frames` samples
// per channel. A leading chunk before "fmt " checks that readers skip chunks.
#pragma once

#include <cstdint>

#include "engine/core/Bytes.h"

namespace Engine::Testing {

inline Bytes SilentWav(std::uint32_t frames, std::uint32_t rate = 22050, std::uint16_t channels = 1, bool leadingChunk = false) {
  Bytes b;
  auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const std::uint32_t data = frames * 2u * channels;
  text("RIFF");
  u32(36 + (leadingChunk ? 10 : 0) + data);
  text("WAVE");
  if (leadingChunk) {
    text("LIST");
    u32(2);
    u16(0);
  }
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(rate * 2u * channels);
  u16(static_cast<std::uint16_t>(2 * channels));
  u16(16);
  text("data");
  u32(data);
  b.insert(b.end(), data, 0);
  return b;
}

}  // namespace Engine::Testing

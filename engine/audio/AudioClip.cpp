#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "engine/core/Assets.h"

namespace Engine {

namespace {

std::int64_t NextId() {
  static std::atomic<std::int64_t> next{0};
  return ++next;
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint64_t U64(const Bytes& b, std::size_t at) {
  return static_cast<std::uint64_t>(U32(b, at)) | static_cast<std::uint64_t>(U32(b, at + 4)) << 32;
}

bool Tag(const Bytes& b, std::size_t at, const char* tag) {
  const std::size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// RIFF/WAVE: the data chunk's size over the fmt chunk's bytes per second.
float WavLength(const Bytes& b) {
  std::uint32_t bytesPerSecond = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = U32(b, at + 4);
    if (Tag(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) bytesPerSecond = U32(b, at + 8 + 8);
    if (Tag(b, at, "data")) {
      if (bytesPerSecond == 0) return 0.0f;
      // A streamed WAV may leave the size open (0 or ~0): count what is there.
      const std::size_t available = b.size() - (at + 8);
      const std::size_t bytes = size == 0 || size > available ? available : size;
      return static_cast<float>(static_cast<double>(bytes) / bytesPerSecond);
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  return 0.0f;
}

// Ogg Vorbis: the granule position (samples) of the last page over the sample rate
// of the identification header in the first page.
float OggLength(const Bytes& b) {
  // First page: 27-byte header, segment table, then the "\x01vorbis" packet.
  if (b.size() < 28) return 0.0f;
  const std::size_t packet = 27 + b[26];
  if (!Tag(b, packet, "\x01vorbis") || packet + 16 > b.size()) return 0.0f;
  const std::uint32_t rate = U32(b, packet + 12);
  if (rate == 0) return 0.0f;
  for (std::size_t at = b.size() - 14 + 1; at-- > 0;) {
    if (!Tag(b, at, "OggS")) continue;
    const std::uint64_t granule = U64(b, at + 6);
    if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
    return static_cast<float>(static_cast<double>(granule) / rate);
  }
  return 0.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, Bytes data) : _name(std::move(name)), _data(std::move(data)), _id(NextId()) {
  _length = LengthOf(_data);
}

AudioClip::AudioClip(std::string name, float length) : _name(std::move(name)), _length(length > 0.0f ? length : 0.0f), _id(NextId()) {}

float AudioClip::LengthOf(const Bytes& data) {
  if (Tag(data, 0, "RIFF") && Tag(data, 8, "WAVE")) return WavLength(data);
  if (Tag(data, 0, "OggS")) return OggLength(data);
  return 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
  if (auto registered = Assets::Load<AudioClip>(name)) return registered;
  for (const char* extension : {".wav", ".ogg"}) {
    auto bytes = Assets::LoadBytes(std::string(name) + extension);
    if (!bytes) continue;
    auto clip = std::make_shared<AudioClip>(std::string(name), std::move(*bytes));
    Assets::Register<AudioClip>(std::string(name), clip);
    return clip;
  }
  return nullptr;
}

}  // namespace Engine

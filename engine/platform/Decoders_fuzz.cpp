// libFuzzer entry for the other readers of outside bytes: Base64, inflate,
// gunzip and the image decoder. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/platform/Base64.h"
#include "engine/platform/Compression.h"
#include "engine/platform/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  switch (data[0] % 4) {
    case 0: {
      auto decoded = Engine::Base64::Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      if (decoded && Engine::Base64::Decode(Engine::Base64::Encode(*decoded)) != decoded) std::abort();
      break;
    }
    case 1: {
      auto plain = Engine::Compression::InflateRaw(bytes, 1 << 20);
      if (plain && plain->size() > (1u << 20)) std::abort();
      break;
    }
    case 2: {
      auto plain = Engine::Compression::Gunzip(bytes, 1 << 20);
      if (plain && plain->size() > (1u << 20)) std::abort();
      break;
    }
    default: {
      auto image = Engine::DecodeImage(bytes);
      if (image && image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4) std::abort();
      break;
    }
  }
  return 0;
}

// libFuzzer entry for the backend's message decoder: any bytes must decode or
// fail with one of the stream's exceptions, within the decode limits.
#include <cstddef>
#include <cstdint>

#include "services/backend/Encoder.h"

namespace {

// Holds the tree it was given, so the whole message is parsed and kept.
struct AnyRecord : Quorv::Encoding::IStreamable {
  std::size_t values = 0;
  void Save(Quorv::Encoding::StreamObject&) override {}
  void Load(Quorv::Encoding::StreamObject& reader) override { values = reader.List().size(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Quorv::Encoding::Encoder::SetLimits({1u << 20, 64u << 20});
  const Engine::Bytes content(data, data + size);
  try {
    Quorv::Encoding::Encoder::Decode<AnyRecord>(content);
  } catch (const Engine::Exception&) {
  }
  return 0;
}

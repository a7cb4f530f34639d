// libFuzzer entry for the backend's message decoder: any bytes must decode or
// fail with one of the stream's exceptions, within the decode limits, whether
// read as a bare tree or as the records with lists and nested records.
#include <cstddef>
#include <cstdint>

#include "services/backend/Encoder.h"
#include "services/backend/PlayerRecords.h"
#include "services/backend/SocialRecords.h"
#include "services/backend/SquadRecords.h"

namespace {

struct AnyRecord : Quorv::Encoding::IStreamable {
  std::size_t values = 0;
  void Save(Quorv::Encoding::StreamObject&) override {}
  void Load(Quorv::Encoding::StreamObject& reader) override { values = reader.List().size(); }
};

template <class T>
void Try(const Engine::Bytes& content) {
  try {
    T record = Quorv::Encoding::Encoder::Decode<T>(content);
    // What was read must write again.
    Quorv::Encoding::Encoder::Encode(record);
  } catch (const Engine::Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The decode budget the game runs with: a larger one only lets the fuzzer spend
  // seconds building lists no reply holds.
  Quorv::Encoding::Encoder::SetLimits({1u << 20, Quorv::Encoding::Encoder::Limits{}.DecodeMemoryBytes});
  const Engine::Bytes content(data, data + size);
  Try<AnyRecord>(content);
  Try<Quorv::Service::LeagueData>(content);
  Try<Quorv::Service::DivisionData>(content);
  Try<Quorv::Service::RewardData>(content);
  Try<Quorv::Service::FriendsData>(content);
  return 0;
}

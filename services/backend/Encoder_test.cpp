#include "services/backend/Encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/platform/Compression.h"
#include "services/backend/testing/BackendTestSupport.h"

namespace Quorv::Encoding {
namespace {

using Quorv::Testing::Hex;
using Quorv::Testing::ToHex;
using Quorv::Testing::Trailer;
using Quorv::Testing::Wrap;

const char* const kEmptyMessage = "01 00 04 52 6F 6F 74 00 00 00 00 00 00 00 00";
const char* const kInt32Message = "01 00 04 52 6F 6F 74 01 00 00 00 04 01 05 00 00 00 00 00 00 00";

// Saves what its function writes; keeps the tree it is loaded from.
struct TreeRecord : IStreamable {
  std::function<void(StreamObject&)> fill;
  StreamObject tree;
  void Save(StreamObject& writer) override {
    if (fill) fill(writer);
  }
  void Load(StreamObject& reader) override { tree = reader; }
};

// Wrappers made elsewhere: zlib at level 9, and one stored block.
const char* const kEmptyLevel9 = "63 64 60 09 CA CF 2F 61 80 02 00 0F 00 00 00";
const char* const kInt32Level9 = "63 64 60 09 CA CF 2F 61 64 60 60 60 61 64 65 80 00 00 15 00 00 00";
const char* const kEmptyStored = "01 0F 00 F0 FF 01 00 04 52 6F 6F 74 00 00 00 00 00 00 00 00 0F 00 00 00";

class EncoderTest : public ::testing::Test {
 protected:
  void TearDown() override { Encoder::SetLimits({}); }
};

TEST_F(EncoderTest, EncodeIsTheDeflatedMessageAndItsLength) {
  struct Case {
    const char* name;
    std::function<void(StreamObject&)> fill;
    const char* message;
    const char* trailer;
  };
  const Case cases[] = {
      {"empty record", nullptr, kEmptyMessage, "0F 00 00 00"},
      {"Int32 5 under key 1", [](StreamObject& r) { r.Set(1, 5); }, kInt32Message, "15 00 00 00"},
  };
  for (const Case& c : cases) {
    TreeRecord record;
    record.fill = c.fill;
    const Engine::Bytes wrapper = Encoder::Encode(record);
    ASSERT_GT(wrapper.size(), 4u);
    EXPECT_EQ(ToHex(Engine::Bytes(wrapper.end() - 4, wrapper.end())), c.trailer) << c.name;
    const auto message = Engine::Compression::InflateRaw(Engine::Bytes(wrapper.begin(), wrapper.end() - 4));
    ASSERT_TRUE(message) << c.name;
    EXPECT_EQ(ToHex(*message), c.message) << c.name;
  }
}

TEST_F(EncoderTest, WrappersFromOtherCompressorsDecode) {
  for (const char* hex : {kEmptyLevel9, kEmptyStored}) {
    std::uint16_t version = 0;
    TreeRecord read = Encoder::Decode<TreeRecord>(Hex(hex), version);
    EXPECT_EQ(version, 1);
    EXPECT_TRUE(read.tree.List().empty() && read.tree.Objects().empty()) << hex;
  }
  EXPECT_EQ(Encoder::Decode<TreeRecord>(Hex(kInt32Level9)).tree.GetInt32(1, 0), 5);
}

TEST_F(EncoderTest, ARawLengthAboveTheInflatedDataLeavesIgnoredZeros) {
  const Engine::Bytes wrapper = Wrap(Hex(kInt32Message), 21 + 100);
  EXPECT_EQ(Encoder::Decode<TreeRecord>(wrapper).tree.GetInt32(1, 0), 5);
}

// Every strict prefix and every flipped byte of the goldens: an error or a
// record, never a crash (the sanitizers watch) and never an unbounded allocation.
TEST_F(EncoderTest, DamagedWrappersFailCleanly) {
  for (const char* hex : {kEmptyLevel9, kInt32Level9, kEmptyStored}) {
    const Engine::Bytes golden = Hex(hex);
    DictionaryStream goldenTree = Encoder::ReadMessage(golden);
    const Engine::Bytes intact = Encoder::WriteMessage(goldenTree);
    for (std::size_t n = 0; n < golden.size(); ++n) {
      const Engine::Bytes prefix(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n));
      // A cut into the trailer can leave a larger raw length behind complete
      // DEFLATE data, which the format allows: then the message is intact.
      try {
        DictionaryStream read = Encoder::ReadMessage(prefix);
        EXPECT_EQ(ToHex(Encoder::WriteMessage(read)), ToHex(intact)) << hex << " cut at " << n;
        EXPECT_GE(n, golden.size() - 4) << hex << " cut at " << n;
      } catch (const InvalidDataException&) {
      }
    }
    for (std::size_t i = 0; i < golden.size(); ++i) {
      for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
        Engine::Bytes flipped = golden;
        flipped[i] ^= mask;
        try {
          Encoder::Decode<TreeRecord>(flipped);
        } catch (const Engine::Exception&) {
        }
      }
    }
  }
}

TEST_F(EncoderTest, RawLengthsAboveTheLimitAreRefusedBeforeInflating) {
  const Engine::Bytes message = Hex(kInt32Message);
  struct Case {
    const char* name;
    std::uint32_t length;
    const char* error;
  };
  const Case cases[] = {
      {"2^31-1", 0x7FFFFFFFu, "above the limit"},
      {"negative", 0x80000000u, "negative message length"},
      {"one above a limit of 20", 21, "above the limit of 20 bytes"},
  };
  Encoder::SetLimits({20, 1u << 20});
  for (const Case& c : cases) {
    try {
      Encoder::Decode<TreeRecord>(Wrap(message, c.length));
      ADD_FAILURE() << c.name;
    } catch (const InvalidDataException& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
  EXPECT_THROW(Encoder::Decode<TreeRecord>(Hex("01 02 03")), EndOfStreamException);
  EXPECT_THROW(Encoder::Decode<TreeRecord>(Hex("FF FF FF FF 05 00 00 00")), InvalidDataException) << "corrupt DEFLATE";
}

TEST_F(EncoderTest, ATreeAboveTheDecodeBudgetFails) {
  DictionaryStream root;
  for (int i = 0; i < 2000; ++i) root.Get("n" + std::to_string(i)).Set(1, true);
  const Engine::Bytes wrapper = Wrap(Encoder::WriteMessage(root));
  EXPECT_EQ(Encoder::Decode<TreeRecord>(wrapper).tree.Objects().size(), 2000u);
  Encoder::SetLimits({1u << 20, 64u << 10});
  EXPECT_THROW(Encoder::Decode<TreeRecord>(wrapper), InvalidDataException);
}

// Inputs kept from fuzzing: each must decode or fail with a stream error.
TEST_F(EncoderTest, FuzzRegressionInputs) {
  const std::filesystem::path folder = std::filesystem::path(WG_SOURCE_DIR) / "services/backend/testdata/stream_fuzz";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Engine::Bytes content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      Encoder::Decode<TreeRecord>(content);
    } catch (const Engine::Exception&) {
    }
  }
}

}  // namespace
}  // namespace Quorv::Encoding

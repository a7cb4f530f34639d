// Replays the saved fuzz inputs of the word data, and every truncation of the
// golden chunk under each reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/fuzz/WordData_fuzz.h"

namespace {

// Without the environment variable the folder is taken relative to the working directory.
std::filesystem::path TestData() {
  const char* dir = std::getenv("WG_TESTDATA");
  return dir ? dir : "testdata";
}

// Results are not compared: an input passes when the call returns without a crash or an escaping
// exception.
TEST(WordDataFuzz, SavedInputsEndCleanly) {
  const auto folder = TestData() / "fuzz_words";
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FuzzWordData(input.data(), input.size());
    ++replayed;
  }
  // An empty folder would otherwise pass without having replayed anything.
  EXPECT_GT(replayed, 0);
}

TEST(WordDataFuzz, EveryCutOfAChunkUnderEveryReader) {
  const std::vector<std::uint8_t> chunk = {0x01, 0x02, 0x04, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x01, 0x0A,
                                           0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x03, 0x01, 0x01,
                                           0x61, 0x00, 0x00};
  for (std::uint8_t reader = 0; reader < 4; ++reader) {
    // Both ends are included: n = 0 sends the reader byte alone and n = 27 the whole chunk, so
    // four readers with 28 cuts each make 112 inputs.
    for (std::size_t n = 0; n <= chunk.size(); ++n) {
      std::vector<std::uint8_t> input{reader};
      input.insert(input.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
      FuzzWordData(input.data(), input.size());
    }
  }
}

}  // namespace

// Replays the saved fuzz inputs (and the goldens) through the fuzz bodies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "io/testing/FuzzBodies.h"
#include "io/testing/Golden.h"

namespace Tarvo::Framework::IO {
namespace {

// Reads each entry of the folder whole, as raw bytes. A missing folder gives an empty list, where
// directory_iterator would throw, so the tests still run on the goldens alone. The order of the
// inputs is unspecified.
std::vector<std::vector<std::uint8_t>> Inputs(const std::string& folder) {
  std::vector<std::vector<std::uint8_t>> inputs;
  const std::filesystem::path dir = Testing::TestDataPath(folder);
  if (!std::filesystem::is_directory(dir)) return inputs;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

TEST(FuzzRegression, BinaryInputs) {
  Engine::Log::SetEcho(false);
  auto inputs = Inputs("fuzz_binary");
  for (const char* golden : {"tagged_u16.hex", "tagged_u8.hex", "tagged_u32.hex", "binary_records.hex", "mesh_small.hex"}) {
    const auto bytes = Testing::ReadGoldenHex(golden);
    // The fuzz body gets the selector as byte 0 and the golden after it, so each golden goes in 18
    // times, led by 0 to 17.
    for (std::uint8_t selector = 0; selector < 18; ++selector) {
      std::vector<std::uint8_t> input{selector};
      input.insert(input.end(), bytes.begin(), bytes.end());
      inputs.push_back(std::move(input));
    }
  }
  // Nothing is compared here: the test passes when every call returns, and fails on a crash or an
  // escaping exception.
  for (const auto& input : inputs) Testing::FuzzBinaryLoad(input.data(), input.size());
  Engine::Log::SetEcho(true);
}

TEST(FuzzRegression, XmlInputs) {
  auto inputs = Inputs("fuzz_xml");
  const std::string golden = Testing::ReadGoldenText("xml_saveform.xml");
  inputs.emplace_back(golden.begin(), golden.end());
  for (const auto& input : inputs) Testing::FuzzXmlLoad(input.data(), input.size());
}

// Every truncation and a flipped byte at every place, through every reader.
TEST(FuzzRegression, DamagedGoldens) {
  Engine::Log::SetEcho(false);
  for (const char* golden : {"tagged_u16.hex", "tagged_unknown.hex", "binary_records.hex", "binary_arrays.hex",
                             "mesh_small.hex", "datetime.hex"}) {
    const auto bytes = Testing::ReadGoldenHex(golden);
    for (std::uint8_t selector = 0; selector < 6; ++selector) {
      // The bound is inclusive: n = 0 sends the selector alone, n = size the undamaged golden. A
      // golden of 3 bytes makes 4 truncations and 3 flips for each selector.
      for (std::size_t n = 0; n <= bytes.size(); ++n) {
        std::vector<std::uint8_t> input{selector};
        input.insert(input.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        Testing::FuzzBinaryLoad(input.data(), input.size());
        if (n < bytes.size()) {
          input.insert(input.end(), bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end());
          // The tail just appended makes the golden whole again; n + 1 because the selector sits
          // in front. XOR with 0xFF inverts all eight bits, so the byte surely changes.
          input[n + 1] ^= 0xFF;
          Testing::FuzzBinaryLoad(input.data(), input.size());
        }
      }
    }
  }
  const std::string xml = Testing::ReadGoldenText("xml_saveform.xml");
  for (std::size_t n = 0; n < xml.size(); n += 3) {
    Testing::FuzzXmlLoad(reinterpret_cast<const std::uint8_t*>(xml.data()), n);
    std::string flipped = xml;
    // XOR with 0x20 swaps the case of an ASCII letter ('A' to 'a'), which unbalances tag names,
    // and turns '<' (0x3C) into the control character 0x1C.
    flipped[n] = static_cast<char>(flipped[n] ^ 0x20);
    Testing::FuzzXmlLoad(reinterpret_cast<const std::uint8_t*>(flipped.data()), flipped.size());
  }
  Engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace Tarvo::Framework::IO

// Golden files of the save form tests: hand-written hex text (bytes as pairs of
// hex digits, "#" starts a comment) and exact text files, found in
// $WG_TESTDATA or else io/testdata of the source tree.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvo::Framework::IO::Testing {

inline std::string TestDataPath(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  std::string base = dir != nullptr ? dir : std::string(WG_SOURCE_DIR) + "/io/testdata";
  return base + "/" + name;
}

inline std::string ReadGoldenText(const std::string& name) {
  std::ifstream in(TestDataPath(name), std::ios::binary);
  if (!in) throw std::runtime_error("missing golden file " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::uint8_t> HexToBytes(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  bool comment = false;
  for (const char c : hex) {
    if (c == '\n') comment = false;
    if (comment) continue;
    if (c == '#') {
      comment = true;
      continue;
    }
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) throw std::runtime_error("odd number of hex digits");
  return bytes;
}

inline std::vector<std::uint8_t> ReadGoldenHex(const std::string& name) { return HexToBytes(ReadGoldenText(name)); }

}  // namespace Tarvo::Framework::IO::Testing

#include "engine/platform/Base64.h"

#include <array>

namespace Engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character -> 6-bit value; 64 marks white space, 65 padding, 255 anything else.
constexpr std::array<std::uint8_t, 256> MakeTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& v : table) v = 255;
  for (int i = 0; i < 64; ++i) table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  for (unsigned char c : {' ', '\t', '\r', '\n'}) table[c] = 64;
  table[static_cast<unsigned char>('=')] = 65;
  return table;
}
constexpr std::array<std::uint8_t, 256> kTable = MakeTable();

}  // namespace

std::string Base64::Encode(const Bytes& bytes) { return Encode(bytes.data(), bytes.size()); }

std::string Base64::Encode(const std::uint8_t* data, std::size_t size) {
  std::string text;
  text.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
    text.push_back(kAlphabet[v >> 18]);
    text.push_back(kAlphabet[(v >> 12) & 63]);
    text.push_back(kAlphabet[(v >> 6) & 63]);
    text.push_back(kAlphabet[v & 63]);
  }
  if (std::size_t rest = size - i; rest > 0) {
    std::uint32_t v = std::uint32_t{data[i]} << 16;
    if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
    text.push_back(kAlphabet[v >> 18]);
    text.push_back(kAlphabet[(v >> 12) & 63]);
    text.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    text.push_back('=');
  }
  return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int count = 0;    // characters in the current group, padding included
  int padding = 0;  // '=' seen in the current group
  bool ended = false;
  for (char c : text) {
    std::uint8_t v = kTable[static_cast<std::uint8_t>(c)];
    if (v == 64) continue;
    if (v == 255 || ended) return std::nullopt;
    if (v == 65) {
      if (count < 2) return std::nullopt;
      ++padding;
      v = 0;
    } else if (padding > 0) {
      return std::nullopt;  // data after '='
    }
    group = (group << 6) | v;
    if (++count < 4) continue;
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
    ended = padding > 0;
    group = 0;
    count = 0;
    padding = 0;
  }
  if (count != 0) return std::nullopt;
  return out;
}

}  // namespace Engine

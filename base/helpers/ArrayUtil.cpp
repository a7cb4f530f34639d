/*
 * Joins and splits string lists with '|', reverses text by whole characters and draws a random
 * index. Characters returns views into its input, which must outlive them.
 */
#include "base/helpers/ArrayUtil.h"

#include <cstdint>

#include "engine/core/Random.h"

namespace Tarvo::Framework {

namespace {

// Splits UTF-8 into characters (code-point byte runs); a malformed byte is a
// character of its own, so nothing is lost.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<std::uint8_t>(s[i]);
    std::size_t len = 1;
    if (lead >= 0xF0 && lead < 0xF8) {
      len = 4;
    } else if (lead >= 0xE0) {
      // Leads 0xE0 to 0xEF start three bytes; 0xF8 and above also land here and count as one.
      len = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
      len = 2;
    }
    // A run cut off by the end of the text falls back to single bytes.
    if (i + len > s.size()) len = 1;
    for (std::size_t k = 1; k < len; ++k) {
      if ((static_cast<std::uint8_t>(s[i + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    }
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace

std::string ArrayUtil::Serialize(const std::vector<std::string>& strings) {
  std::string out;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    // Nothing is escaped, so an entry must not contain '|' if it is to come back whole.
    if (i > 0) out += '|';
    out += strings[i];
  }
  return out;
}

std::vector<std::string> ArrayUtil::Deserialize(std::string_view str) {
  std::vector<std::string> out;
  if (str.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = str.find('|', start);
    if (bar == std::string_view::npos) {
      // The rest after the last bar is kept even when empty: "a|" gives "a" and "".
      out.emplace_back(str.substr(start));
      return out;
    }
    out.emplace_back(str.substr(start, bar - start));
    start = bar + 1;
  }
}

std::string ArrayUtil::Reverse(std::string_view s) {
  std::vector<std::string_view> chars = Characters(s);
  std::string out;
  out.reserve(s.size());
  // Testing before the decrement lets the unsigned index stop at 0 without wrapping.
  for (std::size_t i = chars.size(); i-- > 0;) out += chars[i];
  return out;
}

int ArrayUtil::DrawIndex(int maxExclusive) { return Engine::Random::Range(0, maxExclusive); }

}  // namespace Tarvo::Framework

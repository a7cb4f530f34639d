/*
 * Converts between colours and six-digit hexadecimal text, and compares colours within the
 * tolerance of Mathf::Approximately. Reading splits the text into pairs that ParsePair turns into
 * bytes by way of HexDigit; writing goes straight from bytes to digits. No state is kept between
 * calls.
 */
#include "base/colors/ColorUtil.h"

#include <cctype>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework {

namespace {

// Returns -1 for a non-digit, since 0 is itself a valid result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One two-character pair as a byte; white space around the digits is accepted.
int ParsePair(std::string_view pair) {
  std::size_t b = 0;
  std::size_t e = pair.size();
  while (b < e && std::isspace(static_cast<unsigned char>(pair[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(pair[e - 1]))) --e;
  // A pair that is empty or all white space ends here instead of passing as 0.
  if (b == e) throw Engine::FormatException("Could not find any recognizable digits.");
  int value = 0;
  for (std::size_t i = b; i < e; ++i) {
    const int d = HexDigit(pair[i]);
    if (d < 0) throw Engine::FormatException("Could not find any recognizable digits.");
    // "AB" gives 10, then 10 * 16 + 11 = 171; a lone digit as in " F" gives 15.
    value = value * 16 + d;
  }
  return value;
}

}  // namespace

std::string ColorUtil::ColorToHex(Engine::Color32 color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(6, '0');
  const std::uint8_t channels[3] = {color.r, color.g, color.b};
  for (int i = 0; i < 3; ++i) {
    // High half first: 171 >> 4 is 10 ('A'), and 171 & 0xF is 11 ('B').
    out[static_cast<std::size_t>(2 * i)] = kDigits[channels[i] >> 4];
    out[static_cast<std::size_t>(2 * i + 1)] = kDigits[channels[i] & 0xF];
  }
  return out;
}

Engine::Color ColorUtil::HexToColor(std::string_view hex) {
  // Checked before slicing, so a short text gets this error rather than one from substr or
  // ParsePair.
  if (hex.size() < 6) throw Engine::ArgumentOutOfRangeException("Index and length must refer to a location within the string.");
  const float r = static_cast<float>(ParsePair(hex.substr(0, 2))) / 255.0f;
  const float g = static_cast<float>(ParsePair(hex.substr(2, 2))) / 255.0f;
  const float b = static_cast<float>(ParsePair(hex.substr(4, 2))) / 255.0f;
  return Engine::Color{r, g, b, 1.0f};
}

bool ColorUtil::ApproximatelyRGB(const Engine::Color& c1, const Engine::Color& c2) {
  return Engine::Mathf::Approximately(c1.r, c2.r) && Engine::Mathf::Approximately(c1.g, c2.g) &&
         Engine::Mathf::Approximately(c1.b, c2.b);
}

bool ColorUtil::Approximately(const Engine::Color& c1, const Engine::Color& c2) {
  return ApproximatelyRGB(c1, c2) && Engine::Mathf::Approximately(c1.a, c2.a);
}

}  // namespace Tarvo::Framework

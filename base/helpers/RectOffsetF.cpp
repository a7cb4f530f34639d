#include "base/helpers/RectOffsetF.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace Tarvo::Framework {

namespace {

// Invariant text of a float: shortest round-trip form, or fixed/general with a
// precision for "F<n>" / "G<n>" / "N<n>". Unknown formats fall back to shortest.
std::string InvariantFloat(float v, std::string_view format) {
  char buf[64];
  std::to_chars_result r{};
  const char kind = format.empty() ? 'G' : static_cast<char>(format[0] & ~0x20);
  const int precision = format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : -1;
  if ((kind == 'F' || kind == 'N') && precision >= 0) {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
  } else if (kind == 'G' && precision > 0) {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v);
  }
  // A precision too long for the buffer would leave it unwritten: shortest form instead.
  if (r.ec != std::errc()) r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The invariant text with the provider's symbols in place of "." and "-".
std::string FormatFloat(float v, std::string_view format, const NumberFormatInfo* provider) {
  std::string text = InvariantFloat(v, format);
  if (provider == nullptr) return text;
  std::string out;
  for (const char c : text) {
    if (c == '.') {
      out += provider->NumberDecimalSeparator;
    } else if (c == '-') {
      out += provider->NegativeSign;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string RectOffsetF::ToString(std::string_view format, const NumberFormatInfo* formatProvider) const {
  return "RectOffset (l:" + FormatFloat(Left, format, formatProvider) + " r:" +
         FormatFloat(Right, format, formatProvider) + " t:" + FormatFloat(Top, format, formatProvider) +
         " b:" + FormatFloat(Bottom, format, formatProvider) + ")";
}

}  // namespace Tarvo::Framework

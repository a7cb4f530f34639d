/*
 * Converts numbers and booleans to text and back, independent of the locale and with no state kept
 * between calls. Integers go through FormatInteger and ParseInteger, floating values through
 * AppendGeneral and ParseFloating. Parsing reports bad or out-of-range text as an empty optional,
 * and it accepts more spellings than Format writes, such as surrounding white space or a leading
 * plus. A float is written with 7 significant digits and a double with 15, so a value that needs
 * more does not come back bit for bit.
 */
#include "io/NumberText.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <limits>
#include <system_error>

namespace Tarvo::Framework::IO::NumberText {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Cuts white space and NUL characters from both ends; any inside stay and make the parse fail. The
// result is a view into the caller's text and lives no longer than that text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (IsWhite(text.front()) || text.front() == '\0')) text.remove_prefix(1);
  while (!text.empty() && (IsWhite(text.back()) || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

template <class T>
std::string FormatInteger(T value) {
  // A 64-bit value needs at most 20 characters, as in -9223372036854775808, so the conversion
  // cannot run out of room.
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so the magnitude never wraps. After 1844674407370955161, a digit
    // 5 still fits the 64-bit maximum and a digit 6 is refused.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if constexpr (std::is_signed_v<T>) {
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (negative) {
      // The negative side reaches one further. For int8 the limit is 127, so magnitude 128 is
      // returned as the minimum and 129 is refused. The minimum has its own line because for int64
      // its magnitude does not fit the signed type.
      if (magnitude > limit + 1) return std::nullopt;
      if (magnitude == limit + 1) return std::numeric_limits<T>::min();
      return static_cast<T>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > limit) return std::nullopt;
    return static_cast<T>(magnitude);
  } else {
    // "-0" is accepted for unsigned types; other negative numbers are not.
    if (negative && magnitude != 0) return std::nullopt;
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(magnitude);
  }
}

// Writes `value` in the general format with `precision` significant digits.
// The digits are first taken to 15 places and then rounded half-up to the
// precision, the way the saves this reads were written.
void AppendGeneral(std::string& out, double value, int precision, int maxFixedExponent) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  // Negative zero also compares equal to 0, so it is written without its sign.
  if (value == 0) {
    out += '0';
    return;
  }
  char buffer[40];
  // One digit before the point and 14 after make 15 significant digits. The float 0.1 arrives as
  // 1.00000001490116e-01; cut to 7 digits and stripped of zeros, it is written as 0.1.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[16];
  int count = 0;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits[count++] = *p;
  }
  int exponent = 0;
  // from_chars does not accept a leading plus, so it is stepped over; a minus is left for it to
  // read.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
  if (precision < count) {
    const bool up = digits[precision] >= '5';
    count = precision;
    if (up) {
      // Carries the rounding through trailing nines. The float 0.00001 arrives as
      // 9.99999974737875e-06: seven nines followed by a 7, so all turn to zeros, the first digit
      // becomes 1, the exponent rises to -5 and the text is 1E-05.
      int i = count - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits[0] = '1';
        for (int k = 1; k < count; ++k) digits[k] = '0';
        ++exponent;
      }
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  if (negative) out += '-';
  // With the float limit of 6, 1234567 stays in fixed form, while 12345678 is rounded and written
  // as 1.234568E+07.
  if (exponent >= -4 && exponent <= maxFixedExponent) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out.append(digits, static_cast<std::size_t>(count));
      return;
    }
    const int integerDigits = exponent + 1;
    // For 1500 the digits are 15 and the exponent is 3, so two zeros fill up four integer digits.
    // For 12.5 the digits 125 are split after the second.
    if (count <= integerDigits) {
      out.append(digits, static_cast<std::size_t>(count));
      out.append(static_cast<std::size_t>(integerDigits - count), '0');
      return;
    }
    out.append(digits, static_cast<std::size_t>(integerDigits));
    out += '.';
    out.append(digits + integerDigits, static_cast<std::size_t>(count - integerDigits));
    return;
  }
  out += digits[0];
  if (count > 1) {
    out += '.';
    out.append(digits + 1, static_cast<std::size_t>(count - 1));
  }
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out += '0';
  char e[8];
  const auto er = std::to_chars(e, e + sizeof e, magnitude);
  out.append(e, er.ptr);
}

// Float text: [sign] digits with "," groups [. digits] [e [sign] digits]; or the symbols.
std::optional<double> ParseFloating(std::string_view text) {
  text = Trim(text);
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();

  constexpr std::size_t kKept = 60;  // significant digits kept; later ones only scale
  // The extra 32 bytes hold the 'e' and the exponent appended before the final conversion.
  char mantissa[kKept + 32];
  std::size_t kept = 0;
  // The power of ten that belongs to the kept digits. In 0.0025 the leading zeros are not kept,
  // but those after the point lower the scale, which leaves 25 with scale -4.
  long long scale = 0;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int digitsSeen = 0;
  const auto digit = [&](char c, bool fraction) {
    ++digitsSeen;
    if (kept == 0 && c == '0') {
      if (fraction) --scale;
      return;
    }
    if (kept < kKept) {
      mantissa[kept++] = c;
      if (fraction) --scale;
    } else if (!fraction) {
      // A dropped integer digit still counts as a place, so the scale rises; a dropped fraction
      // digit changes nothing.
      ++scale;
    }
  };
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit(c, false);
    } else if (c == ',' && digitsSeen > 0) {
      // Commas are skipped anywhere between the first digit and the point, without checking group
      // sizes: 1,2,34 reads as 1234.
      continue;
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digit(text[i], true);
  }
  if (digitsSeen == 0) return std::nullopt;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    bool expNegative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) expNegative = text[k++] == '-';
    if (k >= text.size() || text[k] < '0' || text[k] > '9') return std::nullopt;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
      // Growth stops below ten million, so a very long exponent cannot overflow; the range tests
      // below settle such values.
      if (exponent < 1000000) exponent = exponent * 10 + (text[k] - '0');
    }
    if (expNegative) exponent = -exponent;
    i = k;
  }
  if (i != text.size()) return std::nullopt;
  if (kept == 0) return negative ? -0.0 : 0.0;
  exponent += scale;
  // Beyond these the value is certainly zero or certainly out of range.
  if (exponent + static_cast<long long>(kept) < -400) return negative ? -0.0 : 0.0;
  // The sum places the number: 25 with exponent -4 gives -2, since it equals 0.25e-2.
  if (exponent + static_cast<long long>(kept) > 400) return std::nullopt;
  mantissa[kept++] = 'e';
  const auto er = std::to_chars(mantissa + kept, mantissa + sizeof mantissa, exponent);
  double value = 0;
  const auto r = std::from_chars(mantissa, er.ptr, value, std::chars_format::general);
  // from_chars reports too large and too small with the same error, so the exponent decides which
  // it was.
  if (r.ec == std::errc::result_out_of_range) {
    if (exponent + static_cast<long long>(kept) > 0) return std::nullopt;  // too large
    value = 0;                                                                // too small
  } else if (r.ec != std::errc() || r.ptr != er.ptr) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

std::string Format(bool value) { return value ? "True" : "False"; }
std::string Format(std::int32_t value) { return FormatInteger(value); }
std::string Format(std::uint32_t value) { return FormatInteger(value); }
std::string Format(std::int64_t value) { return FormatInteger(value); }
std::string Format(std::uint64_t value) { return FormatInteger(value); }
std::string Format(std::int16_t value) { return FormatInteger(value); }
std::string Format(std::uint16_t value) { return FormatInteger(value); }
std::string Format(std::int8_t value) { return FormatInteger(static_cast<int>(value)); }
std::string Format(std::uint8_t value) { return FormatInteger(static_cast<unsigned>(value)); }

std::string Format(float value) {
  std::string out;
  AppendFloat(out, value);
  return out;
}

std::string Format(double value) {
  std::string out;
  AppendDouble(out, value);
  return out;
}

// In both calls the fixed-form limit is one below the precision, so a number in fixed form never
// has more integer digits than were kept.
void AppendFloat(std::string& out, float value) { AppendGeneral(out, static_cast<double>(value), 7, 6); }
void AppendDouble(std::string& out, double value) { AppendGeneral(out, value, 15, 14); }

template <>
std::optional<bool> TryParse<bool>(std::string_view text) {
  text = Trim(text);
  // Only the text is folded to lower case, so the word passed in must already be lower case.
  const auto equalsIgnoreCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoreCase("true")) return true;
  if (equalsIgnoreCase("false")) return false;
  return std::nullopt;
}

template <> std::optional<std::int32_t> TryParse<std::int32_t>(std::string_view t) { return ParseInteger<std::int32_t>(t); }
template <> std::optional<std::uint32_t> TryParse<std::uint32_t>(std::string_view t) { return ParseInteger<std::uint32_t>(t); }
template <> std::optional<std::int64_t> TryParse<std::int64_t>(std::string_view t) { return ParseInteger<std::int64_t>(t); }
template <> std::optional<std::uint64_t> TryParse<std::uint64_t>(std::string_view t) { return ParseInteger<std::uint64_t>(t); }
template <> std::optional<std::int16_t> TryParse<std::int16_t>(std::string_view t) { return ParseInteger<std::int16_t>(t); }
template <> std::optional<std::uint16_t> TryParse<std::uint16_t>(std::string_view t) { return ParseInteger<std::uint16_t>(t); }
template <> std::optional<std::int8_t> TryParse<std::int8_t>(std::string_view t) { return ParseInteger<std::int8_t>(t); }
template <> std::optional<std::uint8_t> TryParse<std::uint8_t>(std::string_view t) { return ParseInteger<std::uint8_t>(t); }

template <>
std::optional<double> TryParse<double>(std::string_view text) {
  return ParseFloating(text);
}

template <>
std::optional<float> TryParse<float>(std::string_view text) {
  const std::optional<double> d = ParseFloating(text);
  if (!d) return std::nullopt;
  const auto f = static_cast<float>(*d);
  // 1e39 is finite as a double but becomes infinite as a float, so it is refused; the text
  // "Infinity" is let through.
  if (std::isinf(f) && !std::isinf(*d)) return std::nullopt;
  return f;
}

}  // namespace Tarvo::Framework::IO::NumberText

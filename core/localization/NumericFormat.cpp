/*
 * Formats a float by a standard specifier such as "F2" or by a custom pattern such as "#,##0.00".
 * Format tries the standard reading first and hands whatever does not have that form to the custom
 * one. Both work on the magnitude and add the sign last, so a value that rounds to zero can lose
 * its minus. Fixed-point output goes through ToFixed, which rounds decimal digits as text rather
 * than the binary value.
 */
#include "core/localization/NumericFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/core/Exceptions.h"
#include "io/NumberText.h"

namespace Tarvo::Framework {

namespace {

// Thrown for a format that has the standard form but an unknown letter, such as "Q2". Such a
// format does not fall through to the custom patterns.
constexpr const char* kBadFormat = "Format specifier was invalid.";

// Digits of |value| with `decimals` places, split at the point.
struct Fixed {
  // Holds at least one digit and no needless leading zeros, while the fraction has exactly the
  // requested number of places.
  std::string integer;
  std::string fraction;
};

// As the platform does: the value is first taken to its type's significant
// digits (7 for a float), then rounded to `decimals` places, halves away from zero.
Fixed ToFixed(double magnitude, int decimals, int significant) {
  if (magnitude == 0.0) return {"0", std::string(static_cast<std::size_t>(decimals), '0')};
  char buffer[64];
  // One digit before the point and significant - 1 after it. The float 2.675 is really about
  // 2.67499995 but prints as 2.675000, so two places give 2.68.
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  // digits d1 d2 ... stand for 0.d1d2... x 10^(exponent + 1).
  int pointAt = exponent + 1;
  // The number of leading digits that survive. It is negative when even the first digit lies
  // beyond the place after the last one kept: 0.004 with one place gives -1, hence "0.0".
  const int keep = pointAt + decimals;
  if (keep < 0) return {"0", std::string(static_cast<std::size_t>(decimals), '0')};
  if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      // Carries through trailing nines. For 9.99 with one place the kept "99" turns to "00", a 1
      // goes in front and the point moves right, giving 10.0.
      for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits.insert(0, "1");
        ++pointAt;
      }
    }
  }
  while (static_cast<int>(digits.size()) < pointAt + decimals) digits += '0';
  // Leading zeros for values below 1.
  if (pointAt <= 0) {
    // Gives the integer part its single zero. For 0.012 with three places, "12" with the point at
    // -1 becomes "0012", which splits into "0" and "012".
    digits.insert(0, std::string(static_cast<std::size_t>(1 - pointAt), '0'));
    pointAt = 1;
  }
  Fixed f{digits.substr(0, static_cast<std::size_t>(pointAt)), digits.substr(static_cast<std::size_t>(pointAt))};
  while (f.integer.size() > 1 && f.integer.front() == '0') f.integer.erase(0, 1);
  return f;
}

std::string Group(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // n - i is the count of digits still to write, so "1234567" gets its commas before the 2 and
    // the 5. Padding zeros are grouped too.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

bool IsZero(const Fixed& f) {
  for (char c : f.integer + f.fraction) {
    if (c != '0') return false;
  }
  return true;
}

std::string Exponential(double magnitude, int decimals, bool upper, int minExponentDigits) {
  // The first call only measures. The second may write size + 1 characters because the terminator
  // lands on the string's own.
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*e", decimals, magnitude)), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*e", decimals, magnitude);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  const char sign = text[e + 1];
  // The exponent is stripped of zeros and padded again, since the C library prints at least two
  // digits: 1500 with two decimals and a minimum of three gives "1.50E+003".
  std::string exponent = text.substr(e + 2);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.erase(0, 1);
  while (static_cast<int>(exponent.size()) < minExponentDigits) exponent.insert(0, "0");
  return mantissa + (upper ? "E" : "e") + sign + exponent;
}

std::optional<std::string> Standard(double value, std::string_view format, int significant) {
  // Only a letter with at most two digits counts as standard. Anything else, such as "0.00",
  // returns nullopt and is read as a custom pattern.
  if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0]))) return std::nullopt;
  // -1 means no precision was given, which differs from 0: "F" prints two places, "F0" none.
  int precision = -1;
  for (std::size_t i = 1; i < format.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(format[i]))) return std::nullopt;
    precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
  }
  const bool negative = std::signbit(value) && value != 0.0;
  const double magnitude = std::fabs(value);
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  std::string body;
  switch (kind) {
    case 'F': {
      const Fixed f = ToFixed(magnitude, precision < 0 ? 2 : precision, significant);
      body = f.integer + (f.fraction.empty() ? "" : "." + f.fraction);
      // Returns before the sign is added, so -0.004 as "F2" is "0.00".
      if (IsZero(f)) return body;
      break;
    }
    case 'N': {
      const Fixed f = ToFixed(magnitude, precision < 0 ? 2 : precision, significant);
      body = Group(f.integer) + (f.fraction.empty() ? "" : "." + f.fraction);
      if (IsZero(f)) return body;
      break;
    }
    case 'P': {
      // Scaled before rounding, so the places count in the percentage: 0.256 as "P1" gives "25.6
      // %".
      const Fixed f = ToFixed(magnitude * 100.0, precision < 0 ? 2 : precision, significant);
      body = Group(f.integer) + (f.fraction.empty() ? "" : "." + f.fraction) + " %";
      if (IsZero(f)) return body;
      break;
    }
    case 'E':
      body = Exponential(magnitude, precision < 0 ? 6 : precision, format[0] == 'E', 3);
      break;
    case 'G': {
      if (precision <= 0) {
        // The magnitude is passed, not the value, because the minus is added at the end of this
        // method.
        body = IO::NumberText::Format(static_cast<float>(magnitude));
        break;
      }
      // Zero is set apart because its logarithm is minus infinity, which cannot be converted to
      // int.
      const int exponent = magnitude == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude)));
      // With "G3", 1234567 has exponent 6 and becomes "1.23E+06". Trailing zeros are cut only when
      // the mantissa has a point, so integer digits are never lost.
      if (exponent < -5 || exponent >= precision) {
        std::string e = Exponential(magnitude, precision - 1, format[0] == 'G', 2);
        const std::size_t ePos = e.find_first_of("Ee");
        std::string mantissa = e.substr(0, ePos);
        if (mantissa.find('.') != std::string::npos) {
          while (mantissa.back() == '0') mantissa.pop_back();
          if (mantissa.back() == '.') mantissa.pop_back();
        }
        body = mantissa + e.substr(ePos);
      } else {
        // Turns significant digits into decimal places: 12.5 as "G4" has exponent 1, so two places
        // give "12.50", trimmed to "12.5".
        const Fixed f = ToFixed(magnitude, std::max(0, precision - 1 - exponent), significant);
        std::string fraction = f.fraction;
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        body = f.integer + (fraction.empty() ? "" : "." + fraction);
      }
      break;
    }
    case 'R':
      body = IO::NumberText::Format(static_cast<float>(magnitude));
      break;
    default:
      throw Engine::FormatException(kBadFormat);
  }
  return negative ? "-" + body : body;
}

// Works in two passes over the chosen section: the first collects the digit places, scaling and
// grouping, the second copies the literals and puts the finished number in their midst.
std::string Custom(double value, std::string_view pattern, int significant) {
  // The section for the value's sign: "positive;negative" (a negative section prints its own sign).
  const std::size_t semicolon = pattern.find(';');
  const bool negative = value < 0.0;
  bool ownSign = false;
  if (semicolon != std::string_view::npos) {
    // An empty section after the semicolon does not count, so "0;" prints -5 through the first
    // section as "-5", while "0;(0)" gives "(5)".
    if (negative && semicolon + 1 < pattern.size()) {
      pattern = pattern.substr(semicolon + 1);
      const std::size_t next = pattern.find(';');
      pattern = pattern.substr(0, next);
      ownSign = true;
    } else {
      pattern = pattern.substr(0, semicolon);
    }
  }
  // Pass 1: the shape of the number.
  int intZeros = 0, decZeros = 0, decPlaces = 0, scale = 0, percent = 0;
  bool inFraction = false, grouping = false, sawDigit = false;
  std::size_t firstPlace = std::string_view::npos, lastPlace = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      // An unclosed quote makes the rest of the pattern literal. Pass 2 must skip quotes and
      // escapes the same way, or the recorded positions would not match.
      i = close == std::string_view::npos ? pattern.size() : close;
      continue;
    }
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '0' || c == '#') {
      if (firstPlace == std::string_view::npos) firstPlace = i;
      lastPlace = i;
      sawDigit = true;
      if (inFraction) {
        ++decPlaces;
        // Remembers the position of the last '0', so a '#' before it is also kept: "0.#0" prints
        // two places even for zeros.
        if (c == '0') decZeros = decPlaces;
      } else if (c == '0') {
        ++intZeros;
      } else if (intZeros > 0) {
        ++intZeros;  // a '#' after a '0' still pads
      }
    } else if (c == '.' && !inFraction) {
      inFraction = true;
      if (firstPlace == std::string_view::npos) firstPlace = i;
      lastPlace = i;
    } else if (c == ',' && !inFraction && sawDigit) {
      // Grouping when a digit place follows, else scaling.
      std::size_t j = i;
      while (j < pattern.size() && pattern[j] == ',') ++j;
      // In "#,##0" a place follows the comma, which means grouping. In "0,," none does, so both
      // commas scale and 12000000 prints as "12".
      if (j < pattern.size() && (pattern[j] == '0' || pattern[j] == '#')) {
        grouping = true;
      } else {
        scale += static_cast<int>(j - i);
      }
      // Leaves i on the last comma of the run, and the loop then steps past it.
      i = j - 1;
    } else if (c == '%') {
      ++percent;
    }
  }
  double magnitude = std::fabs(value);
  for (int k = 0; k < percent; ++k) magnitude *= 100.0;
  for (int k = 0; k < scale; ++k) magnitude /= 1000.0;
  // Rounding comes after the percent and scaling steps, so the decimal places apply to the number
  // as shown.
  const Fixed f = ToFixed(magnitude, decPlaces, significant);
  // Without a '0' before the point a zero integer part vanishes: 0.5 as "#.##" is ".5".
  std::string integer = f.integer == "0" && intZeros == 0 ? "" : f.integer;
  while (static_cast<int>(integer.size()) < intZeros) integer.insert(0, "0");
  // Follows the zero padding so that the padding is grouped as well: 12 as "0,000" is "0,012".
  if (grouping) integer = Group(integer);
  std::string fraction = f.fraction;
  while (static_cast<int>(fraction.size()) > decZeros && !fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string number = integer + (fraction.empty() ? "" : "." + fraction);

  // Pass 2: literals around the number, the number in place of its digit places.
  std::string out;
  // The minus goes before the leading literals, so -5 as "$0" is "-$5".
  if (negative && !ownSign && !IsZero(f)) out += '-';
  bool numberWritten = firstPlace == std::string_view::npos;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      out.append(pattern.substr(i + 1, end - i - 1));
      i = end;
      continue;
    }
    if (c == '\\') {
      if (i + 1 < pattern.size()) out += pattern[++i];
      continue;
    }
    // The whole number is written at the first place. The remaining unquoted characters up to the
    // last place are its shape and are skipped.
    if (firstPlace != std::string_view::npos && i >= firstPlace && i <= lastPlace) {
      if (!numberWritten) {
        out += number;
        numberWritten = true;
      }
      continue;
    }
    if (c == ',' && sawDigit) continue;  // a scaling comma after the number
    out += c;
  }
  return out;
}

}  // namespace

std::string NumericFormat::Format(float value, std::string_view format) {
  // Infinity and NaN must not get further: "%e" prints them without an exponent, and ToFixed scans
  // for the 'e'.
  if (format.empty() || !std::isfinite(value)) return IO::NumberText::Format(value);
  // Hides the digits that conversion to double exposes: 0.1 as "F10" prints 0.1000000000 instead
  // of 0.1000000015.
  constexpr int kFloatDigits = 7;
  if (std::optional<std::string> standard = Standard(value, format, kFloatDigits)) return *standard;
  return Custom(value, format, kFloatDigits);
}

}  // namespace Tarvo::Framework

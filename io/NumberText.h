// Number and truth-value text of the XML forms, always in the invariant form
// ("." decimal point, "-" minus, "NaN", "Infinity", "-Infinity") whatever the
// process or device locale, so that a save written under one language reads
// back under another.
//
//   bool     "True" / "False"; read ignoring case and surrounding white space
//   integers decimal digits; read with surrounding white space and a leading sign
//   float    at most 7 significant digits, no trailing zeros; fixed notation for
//            decimal exponents -4..6, else "1.5E-05" / "1E+07" (two exponent digits or more)
//   double   the same with 15 digits and fixed notation for exponents -4..14
//   reading  floats also accept thousands separators "," in the integer digits
//            and an exponent; out-of-range values do not parse
//
// TryParse returns nullopt for text that does not parse; callers use their default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvo::Framework::IO::NumberText {

std::string Format(bool value);
std::string Format(std::int32_t value);
std::string Format(std::uint32_t value);
std::string Format(std::int64_t value);
std::string Format(std::uint64_t value);
std::string Format(std::int16_t value);
std::string Format(std::uint16_t value);
std::string Format(std::int8_t value);
std::string Format(std::uint8_t value);
std::string Format(float value);
std::string Format(double value);

// Appends the text to out (no temporary string).
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

template <class T>
std::optional<T> TryParse(std::string_view text);

template <> std::optional<bool> TryParse<bool>(std::string_view text);
template <> std::optional<std::int32_t> TryParse<std::int32_t>(std::string_view text);
template <> std::optional<std::uint32_t> TryParse<std::uint32_t>(std::string_view text);
template <> std::optional<std::int64_t> TryParse<std::int64_t>(std::string_view text);
template <> std::optional<std::uint64_t> TryParse<std::uint64_t>(std::string_view text);
template <> std::optional<std::int16_t> TryParse<std::int16_t>(std::string_view text);
template <> std::optional<std::uint16_t> TryParse<std::uint16_t>(std::string_view text);
template <> std::optional<std::int8_t> TryParse<std::int8_t>(std::string_view text);
template <> std::optional<std::uint8_t> TryParse<std::uint8_t>(std::string_view text);
template <> std::optional<float> TryParse<float>(std::string_view text);
template <> std::optional<double> TryParse<double>(std::string_view text);

}  // namespace Tarvo::Framework::IO::NumberText

// Display formatting of numbers, prices, signed values, durations and coloured
// text. When the selected language is Persian (Localization::SelectedLanguage)
// digits and unit words go through the Persian text facade and come out shaped,
// with Persian digits; otherwise the text is plain with English unit letters.
// Durations are in seconds, rounded to the millisecond (halves away from zero);
// days are shown only by TimeLiteral. Every "/" of a formatted fraction becomes
// ".". Stateless; a numeric format string that does not read throws
// Engine::FormatException (NumericFormat.h). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Tarvo::Framework {

class Format {
 public:
  static std::string Convert(std::int32_t value);
  static std::string Convert(std::int64_t value);
  static std::string Convert(std::uint32_t value);
  static std::string Convert(std::string_view value);
  static std::string Convert(const char* value) { return Convert(std::string_view(value ? value : "")); }
  // The text of |value| (empty format: the default single-precision text), "-" before.
  static std::string Convert(float value, std::string_view format);

  // "mm:ss", "hh:mm:ss", with ":mmm" milliseconds; abbreviation drops an hour of 0.
  static std::string TimeDigital(double duration, bool miliSeconds, bool abbreviation, bool localize);
  // "1d 1h" / "1h 1m 1s" in English; unit word and number pairs from the smallest unit in Persian.
  static std::string TimeLiteral(double duration, bool abbreviation, bool forceEn);
  static std::string TimeSeconds(int seconds, bool forceEn);
  static std::string TimeMinutes(int minutes, bool forceEn);
  static std::string TimeHours(int hours, bool forceEn);

  // Digits grouped in threes with ","; 0 is always "0".
  static std::string ConvertPrice(std::int32_t value) { return ConvertPrice(static_cast<std::int64_t>(value), true); }
  static std::string ConvertPrice(std::int64_t value, bool localize);
  // "2,000$", or the currency word and the price in Persian.
  static std::string ConvertMoney(std::int32_t value);
  static std::string GetExtra(std::int32_t extra);
  // "30% off", or the number and the discount word in Persian.
  static std::string GetOff(std::int32_t off);

  // "+text", "-text" or the text alone for a sign of 0 (Persian: the text converted first).
  static std::string ConvertSigned(std::string_view value, int sign);
  static std::string ConvertSigned(std::int32_t value);
  static std::string ConvertSigned(float value);
  static std::string ConvertSigned(float value, std::string_view format);
  static int Sign(float value);  // 0 for NaN
  static int Sign(std::int32_t value);

  // Rich-text colour tags: "<color=#RRGGBB>text</color>".
  static std::string FormatColored(std::string_view text, std::string_view colorHex);
  static std::string FormatColored(std::string_view text, const Engine::Color& color);
};

}  // namespace Tarvo::Framework

/*
 * Turns numbers, prices, durations and colours into display text, plain or Persian according to
 * the language selected at the moment of the call. Fractions and prices are built from the
 * magnitude, with the sign handled apart from the digits. Durations are first split into one Span,
 * which the digital and literal layouts then read. Nothing is cached here, so a language switch
 * shows in the next call while text made earlier keeps its old form.
 */
#include "core/localization/Format.h"

#include <algorithm>
#include <cmath>

#include "base/colors/ColorUtil.h"
#include "core/localization/Localization.h"
#include "core/localization/NumericFormat.h"
#include "engine/math/Color32.h"
#include "text/Persian.h"

namespace Tarvo::Framework {

namespace {

using Text::Persian;

// SelectedLanguage goes through Localization::Instance(), so the first call may load the
// localization store.
bool IsPersian() { return Localization::SelectedLanguage() == Localization::Language::Persian; }

std::string PersianText(std::string_view text) { return Persian::Convert(text, -1); }

// The Persian unit words, shaped.
std::string DayWord() { return PersianText("روز"); }
std::string HourWord() { return PersianText("ساعت"); }
std::string MinuteWord() { return PersianText("دقیقه"); }
std::string SecondWord() { return PersianText("ثانیه"); }

// The Persian converter writes a decimal point as "/". Replacing single bytes works in UTF-8,
// where the byte of "/" occurs in no multi-byte character.
std::string ReplaceSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '/', '.');
  return text;
}

// A duration as a time span: whole milliseconds, rounded halves away from zero;
// the components keep the span's sign, as they truncate toward zero.
struct Span {
  std::int64_t days, hours, minutes, seconds, milliseconds;
};

// 90061.5 s is 90061500 ms: 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute, 90061 % 60 = 1 second
// and 500 ms. Rounding comes before the split, so that 59.9996 s carries into a full minute.
Span ToSpan(double duration) {
  // NaN is no duration at all: shown as zero rather than failing a display.
  const double ms = std::isnan(duration) ? 0.0 : std::round(duration * 1000.0);
  // The bounds lie just inside the 64-bit range of about 9.22e18, so infinite and huge durations
  // are cut off before a cast that would be undefined for them.
  const auto total = static_cast<std::int64_t>(std::clamp(ms, -9.2e18, 9.2e18));
  return {total / 86400000, (total / 3600000) % 24, (total / 60000) % 60, (total / 1000) % 60, total % 1000};
}

// "D2" / "D3": at least that many digits, a minus sign before a negative value.
std::string Digits(std::int64_t value, int width) {
  // The width counts digits only: -5 at width 2 gives "-05".
  std::string digits = std::to_string(value < 0 ? -value : value);
  while (static_cast<int>(digits.size()) < width) digits.insert(0, "0");
  return value < 0 ? "-" + digits : digits;
}

std::string Plain(std::int64_t value) { return std::to_string(value); }

std::string Pair(const std::string& word, std::int64_t n) { return word + " " + Format::Convert(static_cast<std::int32_t>(n)); }

}  // namespace

// --- numbers ----------------------------------------------------------------------------

std::string Format::Convert(std::int32_t value) { return IsPersian() ? Persian::Convert(value) : std::to_string(value); }
std::string Format::Convert(std::int64_t value) { return IsPersian() ? Persian::Convert(value) : std::to_string(value); }
std::string Format::Convert(std::uint32_t value) { return IsPersian() ? Persian::Convert(value) : std::to_string(value); }

std::string Format::Convert(std::string_view value) { return IsPersian() ? PersianText(value) : std::string(value); }

std::string Format::Convert(float value, std::string_view format) {
  // The sign is taken off before formatting and put back after the conversion, so it stays the
  // first character in either language. A negative zero is not below zero and gets no minus.
  std::string text = NumericFormat::Format(std::fabs(value), format);
  if (IsPersian()) text = PersianText(text);
  if (value < 0.0f) text = "-" + text;
  return ReplaceSlashes(std::move(text));
}

// --- durations ----------------------------------------------------------------------------

std::string Format::TimeDigital(double duration, bool miliSeconds, bool abbreviation, bool localize) {
  const Span s = ToSpan(duration);
  // hours is the remainder within the day: 90061 s has 1 here and keeps the long form, while 75 s
  // has 0 and becomes "01:15".
  const bool shortForm = abbreviation && s.hours < 1;
  std::string text;
  if (!miliSeconds) {
    text = shortForm ? Digits(s.minutes, 2) + ":" + Digits(s.seconds, 2)
                     : Digits(s.hours, 2) + ":" + Digits(s.minutes, 2) + ":" + Digits(s.seconds, 2);
  } else {
    text = shortForm ? Digits(s.minutes, 2) + ":" + Digits(s.seconds, 2) + ":" + Digits(s.milliseconds, 3)
                     : Digits(s.hours, 2) + ":" + Digits(s.minutes, 2) + ":" + Digits(s.seconds, 2) + ":" +
                           Digits(s.milliseconds, 3);
  }
  return localize && IsPersian() ? PersianText(text) : text;
}

std::string Format::TimeLiteral(double duration, bool abbreviation, bool forceEn) {
  const Span s = ToSpan(duration);
  if (forceEn || !IsPersian()) {
    if (abbreviation) {
      // The short form shows the largest unit and the one right below it, unless that is zero:
      // 90061 s is "1d 1h" without its minute and second, and 86400 s is "1d".
      if (s.days >= 1) return s.hours > 0 ? Plain(s.days) + "d " + Plain(s.hours) + "h" : Plain(s.days) + "d";
      if (s.hours >= 1) return s.minutes > 0 ? Plain(s.hours) + "h " + Plain(s.minutes) + "m" : Plain(s.hours) + "h";
      if (s.minutes >= 1) {
        return s.seconds > 0 ? Plain(s.minutes) + "m " + Plain(s.seconds) + "s" : Plain(s.minutes) + "m";
      }
      return Plain(s.seconds) + "s";
    }
    // The full form starts at the largest unit that is not zero and keeps each one below it, zeros
    // included: 86400 s is "1d 0h 0m 0s".
    if (s.days > 0) {
      return Plain(s.days) + "d " + Plain(s.hours) + "h " + Plain(s.minutes) + "m " + Plain(s.seconds) + "s";
    }
    if (s.hours > 0) return Plain(s.hours) + "h " + Plain(s.minutes) + "m " + Plain(s.seconds) + "s";
    if (s.minutes > 0) return Plain(s.minutes) + "m " + Plain(s.seconds) + "s";
    return Plain(s.seconds) + "s";
  }
  // Persian: from the smallest unit to the largest; " ," joins the first and
  // second pair and the third and fourth, ", " the second and third.
  const std::string sec = Pair(SecondWord(), s.seconds);
  const std::string min = Pair(MinuteWord(), s.minutes);
  const std::string hour = Pair(HourWord(), s.hours);
  const std::string day = Pair(DayWord(), s.days);
  if (abbreviation) {
    // Same choice of units as the English short form, but the smaller unit stands first: 3720 s
    // gives 2 minutes, then 1 hour.
    if (s.days >= 1) return s.hours < 1 ? day : hour + " ," + day;
    if (s.hours >= 1) return s.minutes < 1 ? hour : min + " ," + hour;
    if (s.minutes < 1) return sec;
    if (s.seconds < 1) return min;
    return sec + " ," + min;
  }
  if (s.days >= 1) return sec + " ," + min + ", " + hour + " ," + day;
  if (s.hours >= 1) return sec + " ," + min + ", " + hour;
  if (s.minutes < 1) return sec;
  return sec + " ," + min;
}

std::string Format::TimeSeconds(int seconds, bool forceEn) {
  return forceEn || !IsPersian() ? Plain(seconds) + "s" : Pair(SecondWord(), seconds);
}

std::string Format::TimeMinutes(int minutes, bool forceEn) {
  return forceEn || !IsPersian() ? Plain(minutes) + "m" : Pair(MinuteWord(), minutes);
}

std::string Format::TimeHours(int hours, bool forceEn) {
  return forceEn || !IsPersian() ? Plain(hours) + "h" : Pair(HourWord(), hours);
}

// --- prices and offers ------------------------------------------------------------------------

std::string Format::ConvertPrice(std::int64_t value, bool localize) {
  // Zero leaves before the Persian conversion, so it is the plain digit in both languages.
  if (value == 0) return "0";
  // The magnitude as unsigned, so that the most negative value has one too.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  // A comma goes in where the digits still to come form whole groups of three: 1234567 gets one
  // before index 1 (six left) and index 4 (three left). The i > 0 test keeps 999 from starting
  // with a comma.
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return localize && IsPersian() ? PersianText(text) : text;
}

std::string Format::ConvertMoney(std::int32_t value) {
  const std::string price = ConvertPrice(static_cast<std::int64_t>(value), true);
  return IsPersian() ? PersianText("تومان") + " " + price : price + "$";
}

std::string Format::GetExtra(std::int32_t extra) {
  return "+" + (IsPersian() ? Persian::Convert(extra) : std::to_string(extra));
}

std::string Format::GetOff(std::int32_t off) {
  if (IsPersian()) return Persian::Convert(off) + "% " + PersianText("تخفیف");
  return std::to_string(off) + "% off";
}

// --- signed values ------------------------------------------------------------------------------

std::string Format::ConvertSigned(std::string_view value, int sign) {
  // The sign argument alone decides the prefix; value is not searched for a sign of its own, so
  // the numeric overloads pass a magnitude.
  const std::string text = IsPersian() ? PersianText(value) : std::string(value);
  if (sign > 0) return "+" + text;
  if (sign < 0) return "-" + text;
  return text;
}

std::string Format::ConvertSigned(std::int32_t value) {
  // In 64 bits: the magnitude of the most negative int does not fit in an int.
  const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  return ConvertSigned(Convert(magnitude), Sign(value));
}

std::string Format::ConvertSigned(float value) { return ConvertSigned(Convert(std::fabs(value), {}), Sign(value)); }

std::string Format::ConvertSigned(float value, std::string_view format) {
  std::string text = NumericFormat::Format(std::fabs(value), format);
  if (IsPersian()) text = PersianText(text);
  return ReplaceSlashes(ConvertSigned(text, Sign(value)));
}

// NaN fails both comparisons and so counts as 0, as does negative zero.
int Format::Sign(float value) {
  if (value > 0.0f) return 1;
  if (value < 0.0f) return -1;
  return 0;
}

int Format::Sign(std::int32_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// --- coloured text --------------------------------------------------------------------------------

std::string Format::FormatColored(std::string_view text, std::string_view colorHex) {
  const std::string hex = colorHex.starts_with('#') ? std::string(colorHex) : "#" + std::string(colorHex);
  return "<color=" + hex + ">" + std::string(text) + "</color>";
}

std::string Format::FormatColored(std::string_view text, const Engine::Color& color) {
  // NaN needs its own test, since clamp lets it through and its cast to an integer is undefined.
  // In the default rounding mode nearbyint takes halves to the even number: 0.5 gives 127.5 and
  // becomes 128.
  const auto channel = [](float c) {
    if (std::isnan(c)) return std::uint8_t{0};
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  const Engine::Color32 c32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
  return "<color=#" + ColorUtil::ColorToHex(c32) + ">" + std::string(text) + "</color>";
}

}  // namespace Tarvo::Framework

/*
 * Checks the formatter's exact text in English and Persian against a small localization store
 * built for each test. Every test starts in English and selects Persian where it needs it.
 * Expected Persian text comes from the same converter that the formatter calls, so the comparisons
 * pin order, separators and signs rather than the shaping itself.
 */
#include "core/localization/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "core/localization/Localization.h"
#include "core/localization/NumericFormat.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/Exceptions.h"
#include "text/Persian.h"

namespace Tarvo::Framework {
namespace {

using Lang = Localization::Language;
using Text::Persian;

// Gives each test a registered store with English and Persian but no dictionaries, so switching
// language loads no text assets.
class FormatTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    auto store = std::make_shared<Localization>();
    for (Lang language : {Lang::English, Lang::Persian}) {
      auto data = std::make_shared<Localization::LanguageData>();
      data->Language = language;
      store->Languages.push_back(data);
    }
    // Registration must come before Select: SetSelectedLanguage returns without effect when no
    // store is registered.
    Localization::Register(store);
    Select(Lang::English);
  }
  static void Select(Lang language) {
    Localization::SetSelectedLanguage(language);
    // An unknown language only logs a warning, so the selection is read back to confirm it. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(Localization::SelectedLanguage(), language);
  }
  // Persian digits of n, as the text facade writes them.
  static std::string Fa(std::int64_t n) { return Persian::Convert(n); }
  static std::string Word(std::string_view w) { return Persian::Convert(w, -1); }
};

TEST_F(FormatTest, TimeDigital) {
  struct Case {
    double duration;
    bool ms, abbreviation;
    const char* expected;
  };
  // 3725.5 s is 1 hour (3600), 2 minutes (120), 5 seconds and 500 ms. 25 * 3600 + 61 s leaves 1
  // hour, 1 minute and 1 second once its whole day is taken off.
  const Case cases[] = {
      {75, false, true, "01:15"},
      {75, false, false, "00:01:15"},
      {3725.5, true, false, "01:02:05:500"},
      {3725.5, true, true, "01:02:05:500"},  // an hour or more: never shortened
      {59.9996, true, true, "01:00:000"},    // rounded to the millisecond
      {0.0005, true, true, "00:00:001"},     // half a millisecond rounds away from zero
      {25 * 3600 + 61, false, false, "01:01:01"},  // days are not shown
      {std::nan(""), false, true, "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format::TimeDigital(c.duration, c.ms, c.abbreviation, true), c.expected) << c.duration;
  }
  Select(Lang::Persian);
  EXPECT_EQ(Format::TimeDigital(75, false, true, false), "01:15");
  EXPECT_EQ(Format::TimeDigital(75, false, true, true), Word("01:15"));
  // Guards the two checks above: if the converter returned its input unchanged, both settings of
  // localize would give the same text and the flag would go untested.
  EXPECT_NE(Word("01:15"), "01:15");
}

TEST_F(FormatTest, TimeLiteralInEnglish) {
  struct Case {
    double duration;
    bool abbreviation;
    const char* expected;
  };
  // 90061 s is 86400 + 3600 + 60 + 1, one of each unit, so the short form must drop two of them.
  // 120 s tells the forms apart by its zero seconds: "2m" against "2m 0s".
  const Case cases[] = {
      {3600, true, "1h"},          {3661, false, "1h 1m 1s"},   {59, true, "59s"},
      {90061, true, "1d 1h"},      {86400, true, "1d"},         {90061, false, "1d 1h 1m 1s"},
      {3660, true, "1h 1m"},       {61, true, "1m 1s"},         {120, true, "2m"},
      {120, false, "2m 0s"},       {0, false, "0s"},            {86400, false, "1d 0h 0m 0s"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format::TimeLiteral(c.duration, c.abbreviation, true), c.expected) << c.duration;
  // forceEn is off from here on, so the English text must come from the selected language.
  EXPECT_EQ(Format::TimeLiteral(61, true, false), "1m 1s") << "English selected";
  EXPECT_EQ(Format::TimeSeconds(5, false), "5s");
  EXPECT_EQ(Format::TimeMinutes(5, false), "5m");
  EXPECT_EQ(Format::TimeHours(5, false), "5h");
}

TEST_F(FormatTest, TimeLiteralInPersianListsSmallestUnitFirstWithTheExactSeparators) {
  Select(Lang::Persian);
  const std::string d = Word("روز"), h = Word("ساعت"), m = Word("دقیقه"), s = Word("ثانیه");
  struct Case {
    double duration;
    bool abbreviation;
    std::string expected;
  };
  // Unequal counts expose swapped units: 3725 s is 5 seconds, 2 minutes and 1 hour, listed in that
  // order. The short cases keep at most two units and leave out a zero one, as 7200 s gives the
  // hours alone.
  const Case cases[] = {
      {90061, false, s + " " + Fa(1) + " ," + m + " " + Fa(1) + ", " + h + " " + Fa(1) + " ," + d + " " + Fa(1)},
      {3725, false, s + " " + Fa(5) + " ," + m + " " + Fa(2) + ", " + h + " " + Fa(1)},
      {65, false, s + " " + Fa(5) + " ," + m + " " + Fa(1)},
      {42, false, s + " " + Fa(42)},
      {90061, true, h + " " + Fa(1) + " ," + d + " " + Fa(1)},
      {86400 * 2, true, d + " " + Fa(2)},
      {3600 + 120, true, m + " " + Fa(2) + " ," + h + " " + Fa(1)},
      {7200, true, h + " " + Fa(2)},
      {180, true, m + " " + Fa(3)},
      {185, true, s + " " + Fa(5) + " ," + m + " " + Fa(3)},
      {9, true, s + " " + Fa(9)},
  };
  for (const Case& c : cases) EXPECT_EQ(Format::TimeLiteral(c.duration, c.abbreviation, false), c.expected) << c.duration;
  EXPECT_EQ(Format::TimeLiteral(3600, true, true), "1h") << "forceEn";
  EXPECT_EQ(Format::TimeSeconds(5, false), s + " " + Fa(5));
  EXPECT_EQ(Format::TimeHours(5, true), "5h");
}

TEST_F(FormatTest, PricesOffersAndExtras) {
  struct Case {
    std::int64_t value;
    const char* expected;
  };
  // A comma right after the minus in the -100 case would mean that the sign was counted in the
  // grouping. The smallest 64-bit value has a magnitude one above the largest, so signed
  // arithmetic can't negate it.
  const Case prices[] = {
      {0, "0"},          {5, "5"},           {999, "999"},     {1500, "1,500"},
      {1234567, "1,234,567"}, {-1234, "-1,234"}, {-100, "-100"},
      {INT64_MIN, "-9,223,372,036,854,775,808"}, {INT64_MAX, "9,223,372,036,854,775,807"},
  };
  for (const Case& c : prices) EXPECT_EQ(Format::ConvertPrice(c.value, false), c.expected) << c.value;
  EXPECT_EQ(Format::ConvertPrice(1500), "1,500");
  EXPECT_EQ(Format::ConvertMoney(2000), "2,000$");
  EXPECT_EQ(Format::GetOff(30), "30% off");
  EXPECT_EQ(Format::GetExtra(7), "+7");
  EXPECT_EQ(Format::GetExtra(-7), "+-7");

  Select(Lang::Persian);
  EXPECT_EQ(Format::ConvertPrice(0), "0") << "never converted";
  EXPECT_EQ(Format::ConvertPrice(1500), Word("1,500"));
  EXPECT_EQ(Format::ConvertPrice(1500, false), "1,500");
  EXPECT_EQ(Format::ConvertMoney(2000), Word("تومان") + " " + Word("2,000"));
  EXPECT_EQ(Format::GetOff(30), Fa(30) + "% " + Word("تخفیف"));
  EXPECT_EQ(Format::GetExtra(7), "+" + Fa(7));
}

TEST_F(FormatTest, IntegersSignsAndTheMostNegativeValues) {
  EXPECT_EQ(Format::Convert(std::int32_t{-42}), "-42");
  EXPECT_EQ(Format::Convert(std::int32_t{INT_MIN}), "-2147483648");
  EXPECT_EQ(Format::Convert(std::int64_t{INT64_MIN}), "-9223372036854775808");
  EXPECT_EQ(Format::Convert(std::uint32_t{UINT_MAX}), "4294967295");
  EXPECT_EQ(Format::ConvertSigned(std::int32_t{-5}), "-5");
  EXPECT_EQ(Format::ConvertSigned(std::int32_t{0}), "0");
  EXPECT_EQ(Format::ConvertSigned(std::int32_t{12}), "+12");
  EXPECT_EQ(Format::ConvertSigned(std::int32_t{INT_MIN}), "-2147483648") << "its magnitude overflows an int";
  EXPECT_EQ(Format::ConvertSigned(2.5f), "+2.5");
  // 0.25 is exact in binary, so this is a true half: its magnitude rounds up to 0.3 and the sign
  // is added afterwards.
  EXPECT_EQ(Format::ConvertSigned(-0.25f, "F1"), "-0.3");
  EXPECT_EQ(Format::ConvertSigned("x", 0), "x");
  EXPECT_EQ(Format::Sign(std::nanf("")), 0);
  EXPECT_EQ(Format::Sign(-0.0f), 0);
  EXPECT_EQ(Format::Sign(INT_MIN), -1);

  Select(Lang::Persian);
  // The expected text joins a plain minus to the magnitude 2147483648, which needs the 64-bit
  // literal.
  EXPECT_EQ(Format::Convert(std::int32_t{INT_MIN}), "-" + Fa(2147483648LL));
  EXPECT_EQ(Format::Convert(std::int32_t{1403}), Fa(1403));
  // Fixed code points for 1, 4, 0 and 3, since the other checks take their expected digits from
  // the converter and would miss a change in them.
  EXPECT_EQ(Fa(1403), "\u0661\u0664\u0660\u0663");
  EXPECT_EQ(Format::ConvertSigned(std::int32_t{INT_MIN}), "-" + Fa(2147483648LL));
  EXPECT_EQ(Format::ConvertSigned(std::int32_t{3}), "+" + Fa(3));
}

TEST_F(FormatTest, FractionsByFormatString) {
  struct Case {
    float value;
    const char* format;
    const char* expected;
  };
  // "0,," divides by a million, so 1500000 becomes 1.5 and rounds to 2; "P0" multiplies by a
  // hundred, so 0.256 becomes 25.6 and rounds to 26. In "#.0" the optional digit drops the zero
  // before the point.
  const Case cases[] = {
      {-2.5f, "", "-2.5"},     {0.1f, "", "0.1"},        {1234.5f, "F2", "1234.50"}, {1234.5f, "N1", "1,234.5"},
      {0.256f, "P0", "26 %"},  {2.0f, "0.00", "2.00"},   {2.5f, "0.##", "2.5"},      {1234567.0f, "#,##0", "1,234,567"},
      {0.5f, "#.0", ".5"},     {12.0f, "00", "12"},      {3.0f, "000", "003"},       {1500.0f, "#,#", "1,500"},
      {2.25f, "0.0 'kg'", "2.3 kg"}, {1500000.0f, "0,,", "2"}, {0.5f, "0%", "50%"}, {1.5f, "G", "1.5"},
      {123.456f, "G4", "123.5"}, {1.5e-7f, "E2", "1.50E-007"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format::Convert(c.value, c.format), c.expected) << c.format;
  // D takes integers only and Q is no standard specifier, so both must throw instead of giving
  // some default text.
  EXPECT_THROW(Format::Convert(1.0f, "D2"), Engine::FormatException);
  EXPECT_THROW(Format::Convert(1.0f, "Q"), Engine::FormatException);

  Select(Lang::Persian);
  // The facade writes the decimal point as "/"; the result turns it back into ".".
  const std::string shaped = Word("2.5");
  std::string expected = shaped;
  for (char& ch : expected) ch = ch == '/' ? '.' : ch;
  EXPECT_EQ(Format::Convert(-2.5f, ""), "-" + expected);
}

TEST_F(FormatTest, ColouredText) {
  EXPECT_EQ(Format::FormatColored("hi", "#FF0000"), "<color=#FF0000>hi</color>");
  EXPECT_EQ(Format::FormatColored("hi", "FF0000"), "<color=#FF0000>hi</color>");
  struct Case {
    Engine::Color color;
    const char* expected;
  };
  // The alpha values differ, 0 and 1, yet each tag has six digits: alpha takes no part.
  const Case cases[] = {
      {Engine::Color(1, 0, 0, 1), "<color=#FF0000>t</color>"},
      {Engine::Color(2, -1, 0.5f, 0), "<color=#FF0080>t</color>"},       // clamped; 127.5 rounds to even 128
      {Engine::Color(0.5f / 255, 1.5f / 255, 0, 1), "<color=#000200>t</color>"},  // 0.5 to 0, 1.5 to 2
      {Engine::Color(std::nanf(""), 0, 0, 1), "<color=#000000>t</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format::FormatColored("t", c.color), c.expected);
}

}  // namespace
}  // namespace Tarvo::Framework

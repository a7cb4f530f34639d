/*
 * Checks the number text in both directions: Format output is compared as exact strings, and
 * TryParse results as values or as nullopt. The cases cluster where behaviour changes: the switch
 * between fixed and exponent notation, rounding that carries, and the ends of the integer ranges.
 * A last loop joins the two halves by formatting, parsing and formatting again.
 */
#include "io/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tarvo::Framework::IO::NumberText {
namespace {

TEST(NumberText, Floats) {
  // Both zeros give "0", so the sign of -0.0f is lost. Rounding to 7 digits comes before the
  // choice of notation: 9.9999995e-5f is stored just below 0.0001, rounds up to exponent -4 and so
  // prints fixed. 99999995.0f is stored as 99999992, as floats lie 8 apart there, hence
  // "9.999999E+07", while 99999999.0f is stored as 100000000.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},           {-0.0f, "0"},          {1.0f, "1"},
      {0.1f, "0.1"},         {1.5f, "1.5"},         {-3.25f, "-3.25"},
      {1e-4f, "0.0001"},     {1.5e-5f, "1.5E-05"},  {1e-5f, "1E-05"},
      {1e7f, "1E+07"},       {9999999.0f, "9999999"}, {12345678.0f, "1.234568E+07"},
      {1.0f / 3.0f, "0.3333333"}, {2.0f / 3.0f, "0.6666667"}, {123.456f, "123.456"},
      {3.4028235e38f, "3.402823E+38"}, {1.401298e-45f, "1.401298E-45"},
      {9.9999995e-5f, "0.0001"}, {99999995.0f, "9.999999E+07"}, {99999999.0f, "1E+08"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  // Comparing text rather than numbers lets the NaN row share the loop, since NaN is unequal to
  // itself.
  for (const auto& [value, text] : cases) EXPECT_EQ(Format(value), text) << text;
}

TEST(NumberText, Doubles) {
  const std::pair<double, const char*> cases[] = {
      {0.1, "0.1"},          {1.0 / 3.0, "0.333333333333333"}, {1e14, "100000000000000"},
      {1e15, "1E+15"},       {123456789012345678.0, "1.23456789012346E+17"}, {-1.5e-5, "-1.5E-05"},
      {0.0001, "0.0001"},    {2.5, "2.5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Format(value), text) << text;
}

TEST(NumberText, Integers) {
  EXPECT_EQ(Format(std::int32_t{-3}), "-3");
  // The minimum has no positive counterpart in 64 bits, so negating it before taking digits would
  // overflow.
  EXPECT_EQ(Format(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  // The 8-bit types are character types in C++; these rows pin that they print as numbers.
  EXPECT_EQ(Format(std::uint8_t{255}), "255");
  EXPECT_EQ(Format(std::int8_t{-128}), "-128");
  EXPECT_EQ(Format(true), "True");
  EXPECT_EQ(Format(false), "False");
}

TEST(NumberText, ParsingIntegers) {
  EXPECT_EQ(TryParse<std::int32_t>(" -42 "), -42);
  EXPECT_EQ(TryParse<std::int32_t>("+7"), 7);
  EXPECT_EQ(TryParse<std::int32_t>("2147483647"), 2147483647);
  EXPECT_EQ(TryParse<std::int32_t>("-2147483648"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(TryParse<std::int32_t>("2147483648"), std::nullopt);
  EXPECT_EQ(TryParse<std::int32_t>("1.0"), std::nullopt);
  EXPECT_EQ(TryParse<std::int32_t>("1,000"), std::nullopt);
  EXPECT_EQ(TryParse<std::int32_t>(""), std::nullopt);
  EXPECT_EQ(TryParse<std::int32_t>("-"), std::nullopt);
  EXPECT_EQ(TryParse<std::int32_t>("abc"), std::nullopt);
  EXPECT_EQ(TryParse<std::uint8_t>("256"), std::nullopt);
  // A minus sign is accepted for unsigned types as long as the value fits: "-0" is 0, "-1" is
  // refused.
  EXPECT_EQ(TryParse<std::uint8_t>("-0"), 0);
  EXPECT_EQ(TryParse<std::uint32_t>("-1"), std::nullopt);
  EXPECT_EQ(TryParse<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(TryParse<std::uint64_t>("18446744073709551616"), std::nullopt);
  EXPECT_EQ(TryParse<std::int64_t>("99999999999999999999999"), std::nullopt);
}

TEST(NumberText, ParsingFloatsAndBools) {
  EXPECT_EQ(TryParse<double>(" 1.5 "), 1.5);
  EXPECT_EQ(TryParse<double>("1,234.5"), 1234.5);
  EXPECT_EQ(TryParse<double>(".5"), 0.5);
  EXPECT_EQ(TryParse<double>("5."), 5.0);
  EXPECT_EQ(TryParse<double>("1.5E-05"), 1.5e-5);
  EXPECT_EQ(TryParse<double>("-1e3"), -1000.0);
  EXPECT_EQ(TryParse<double>("0.000000000000000000000000000000000000000000000000000001"), 1e-54);
  // Too small becomes zero, whereas too large, as in the next line, does not parse.
  EXPECT_EQ(TryParse<double>("1e-400"), 0.0);
  EXPECT_EQ(TryParse<double>("1e400"), std::nullopt);
  // Fits a double, so the range must be judged for the requested type.
  EXPECT_EQ(TryParse<float>("1e39"), std::nullopt);
  EXPECT_EQ(TryParse<float>("3.402823E+38"), 3.402823e38f);
  EXPECT_EQ(TryParse<double>("Infinity"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(TryParse<double>("-Infinity"), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(*TryParse<double>("NaN")));
  for (const char* bad : {"", ".", "e5", "1e", "1e+", ",1", "1.2.3", "0,1.5.", "1 2", "0x10", "--1", "nan"}) {
    EXPECT_EQ(TryParse<double>(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(TryParse<bool>(" true "), true);
  EXPECT_EQ(TryParse<bool>("FALSE"), false);
  EXPECT_EQ(TryParse<bool>("1"), std::nullopt);
  // Round trips of float text keep the 7 digits.
  for (const float f : {0.1f, 1.0f / 3.0f, 123456.7f, 1e-30f, -2.5e20f}) {
    // Texts are compared because 7 digits need not restore the same float: 1/3 prints "0.3333333",
    // which reads back as a neighbouring float with the same text.
    EXPECT_EQ(Format(*TryParse<float>(Format(f))), Format(f));
  }
}

}  // namespace
}  // namespace Tarvo::Framework::IO::NumberText

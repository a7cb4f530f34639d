/*
 * Checks the calculator against fixed day numbers, published London tables and relations between
 * the seven times. Tests of whole days go through GetPrayerTimes and compare minutes, while tests
 * of the rules call ComputeRawTimes, where no rounding hides a difference. Indices into raw
 * results run from 0 for Fajr to 6 for Isha.
 */
#include "base/helpers/PrayerTimesCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tarvo::Framework {
namespace {

using Calc = PrayerTimesCalculator;

int Minutes(const Calc::TimeOfDay& t) { return t.Hours * 60 + t.Minutes; }
int Minutes(int h, int m) { return h * 60 + m; }

TEST(PrayerTimesCalculatorTest, JulianDates) {
  // The first two dates take the branch for early months, March does not. The 29 days between the
  // last two show that the leap day is counted.
  EXPECT_DOUBLE_EQ(Calc::JulianDate(2000, 1, 1), 2451544.5);
  EXPECT_DOUBLE_EQ(Calc::JulianDate(2000, 2, 1), 2451575.5);
  EXPECT_DOUBLE_EQ(Calc::JulianDate(2000, 3, 1), 2451604.5);
}

TEST(PrayerTimesCalculatorTest, HoursAreRoundedToTheNearestMinute) {
  struct Case {
    double hours;
    Calc::TimeOfDay shown;
  } cases[] = {
      {4.995, {5, 0, 0}},
      {23.995, {0, 0, 0}},
      {6.5, {6, 30, 0}},
      {-0.5, {23, 30, 0}},
      {std::numeric_limits<double>::quiet_NaN(), {0, 0, 0}},
      {std::numeric_limits<double>::infinity(), {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Calc::FloatToTimeSpan(c.hours), c.shown) << c.hours;
}

// Sunrise, noon and sunset for London (51.5074 N, 0.1278 W) in British Summer Time, from
// the British Astronomical Association's table "Sunrise and sunset times for London",
// June 2019. Conventions of refraction and place differ by a minute or so.
TEST(PrayerTimesCalculatorTest, LondonMatchesThePublishedTable) {
  struct Row {
    int day;
    int sunrise, noon, sunset;
  } rows[] = {
      {1, Minutes(4, 48), Minutes(12, 57), Minutes(21, 6)},
      {13, Minutes(4, 42), Minutes(12, 59), Minutes(21, 16)},
      {21, Minutes(4, 41), Minutes(13, 1), Minutes(21, 20)},
      {29, Minutes(4, 45), Minutes(13, 2), Minutes(21, 20)},
  };
  Calc calc(51.5074, -0.1278);
  for (const Row& r : rows) {
    // The trailing 60 is the offset in minutes; with no zone argument it alone sets the clock.
    const Calc::Times t = calc.GetPrayerTimes({2019, 6, r.day, 12, 0, 0, 60});
    EXPECT_NEAR(Minutes(t.Sunrise), r.sunrise, 2) << "June " << r.day;
    EXPECT_NEAR(Minutes(t.Dhuhr), r.noon, 2) << "June " << r.day;
    EXPECT_NEAR(Minutes(t.Sunset), r.sunset, 2) << "June " << r.day;
    EXPECT_EQ(t.Date.Day, r.day);
  }
}

// The same source's winter side: whattime.city's London table for the 1st of the month,
// in GMT: January 08:07 / 16:01, December 07:43 / 15:57.
TEST(PrayerTimesCalculatorTest, LondonInWinterWithAnExplicitZone) {
  Calc calc(51.5074, -0.1278);
  const Calc::Times jan = calc.GetPrayerTimes({2021, 1, 1, 0, 0, 0, 0}, 0);
  EXPECT_NEAR(Minutes(jan.Sunrise), Minutes(8, 7), 2);
  EXPECT_NEAR(Minutes(jan.Sunset), Minutes(16, 1), 2);
  const Calc::Times dec = calc.GetPrayerTimes({2021, 12, 1, 0, 0, 0, 0}, 0);
  EXPECT_NEAR(Minutes(dec.Sunrise), Minutes(7, 43), 2);
  EXPECT_NEAR(Minutes(dec.Sunset), Minutes(15, 57), 2);
}

TEST(PrayerTimesCalculatorTest, MethodRules) {
  // ComputeRawTimes expects a day number already shifted by longitude, so the tests repeat the
  // step GetPrayerTimes does.
  const double jDate = Calc::JulianDate(2020, 3, 20) - 39.8262 / 360.0;
  Calc makkah(21.4225, 39.8262);
  makkah.CalculationMethod = Calc::CalculationMethods::Makkah;
  const auto m = makkah.ComputeRawTimes(jDate, 3);
  EXPECT_DOUBLE_EQ(m[5], m[4]) << "Maghrib is sunset";
  EXPECT_NEAR(m[6] - m[5], 1.5, 1e-12) << "Isha is 90 minutes after Maghrib";

  Calc jafari(35.6892, 51.389);  // Tehran
  const auto j = jafari.ComputeRawTimes(Calc::JulianDate(2020, 3, 20) - 51.389 / 360.0, 3.5);
  // From 0.833 to 4 degrees down is 3.167 degrees. At no more than 15 degrees an hour that takes
  // at least 12.7 minutes, so 10 is a sure lower bound.
  EXPECT_GT(j[5], j[4] + 10.0 / 60) << "Maghrib waits for the sun 4 degrees down";
  EXPECT_LT(j[0], j[1]);
  EXPECT_GT(j[6], j[5]);

  // The copy keeps place and method, leaving the Asr rule as the only difference.
  Calc hanafi = jafari;
  hanafi.AsrJurusticMethod = Calc::AsrJuristicMethods::Hanafi;
  const auto h = hanafi.ComputeRawTimes(Calc::JulianDate(2020, 3, 20) - 51.389 / 360.0, 3.5);
  EXPECT_GT(h[3], j[3] + 0.5) << "Asr is later";
  // The Asr rule enters ComputeAsr alone, so the other six must not move.
  for (size_t i : {0u, 1u, 2u, 4u, 5u, 6u}) EXPECT_DOUBLE_EQ(h[i], j[i]) << i;
}

TEST(PrayerTimesCalculatorTest, TheDatesOwnOffsetHonoursHalfHours) {
  Calc tehran(35.6892, 51.389);
  const Calc::Times own = tehran.GetPrayerTimes({2020, 3, 20, 8, 0, 0, 210});
  // The explicit 3 wins over the date's 210 minutes, moving the clock from 3.5 to 3 hours.
  const Calc::Times whole = tehran.GetPrayerTimes({2020, 3, 20, 8, 0, 0, 210}, 3);
  EXPECT_EQ(Minutes(own.Dhuhr) - Minutes(whole.Dhuhr), 30);
  // Tehran's noon at the equinox is close to 12:10 local time.
  EXPECT_NEAR(Minutes(own.Dhuhr), Minutes(12, 10), 3);
}

// At 60 N at midsummer the sun stays less than 7 degrees down all night.
TEST(PrayerTimesCalculatorTest, HighLatitudes) {
  Calc calc(60.0, 25.0);
  const Calc::DateTimeOffset date{2020, 6, 21, 12, 0, 0, 180};
  const Calc::Times none = calc.GetPrayerTimes(date);
  // The sun gets only about 6.6 degrees down (90 - 60 - 23.4), short of the 16 for Fajr and 14 for
  // Isha. Sunrise needs just 0.833 and still exists.
  EXPECT_EQ(none.Fajr, (Calc::TimeOfDay{0, 0, 0}));
  EXPECT_EQ(none.Isha, (Calc::TimeOfDay{0, 0, 0}));
  EXPECT_NE(none.Sunrise, (Calc::TimeOfDay{0, 0, 0}));

  calc.HighLatitudeAdjustmentMethod = Calc::HighLatitudeAdjustmentMethods::MidNight;
  const double jDate = Calc::JulianDate(2020, 6, 21) - 25.0 / 360.0;
  const auto raw = calc.ComputeRawTimes(jDate, 3);
  // Sunset comes later in the clock day than sunrise, so the plain difference is negative. Adding
  // 48 keeps fmod's input positive: 4 - 23 + 48 = 29, which leaves 5 hours.
  const double night = std::fmod(raw[1] - raw[4] + 48.0, 24.0);
  EXPECT_NEAR(raw[0], raw[1] - night / 2, 1e-9);
  EXPECT_NEAR(raw[6], raw[4] + night / 2, 1e-9);
  // Half a night before sunrise is about 1:20 here, so 0:00 can only mean that the rule was not
  // applied.
  const Calc::Times mid = calc.GetPrayerTimes(date);
  EXPECT_NE(mid.Fajr, (Calc::TimeOfDay{0, 0, 0}));
}

}  // namespace
}  // namespace Tarvo::Framework

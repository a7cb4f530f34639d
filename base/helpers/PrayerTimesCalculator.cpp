/*
 * Finds the seven times of a day by asking when the sun stands at a given angle below (or, for
 * Asr, above) the horizon. GetPrayerTimes turns the date into a day number, and ComputeTimes
 * solves each event in solar hours from a rough guess. AdjustTimes then moves the results to clock
 * time and applies the minute-based and high-latitude rules, and FloatToTimeSpan cuts them to
 * minutes. Every seven-element array keeps the same order: Fajr, Sunrise, Dhuhr, Asr, Sunset,
 * Maghrib, Isha. A time with no solution travels as not-a-number up to the last step.
 */
#include "base/helpers/PrayerTimesCalculator.h"

#include <cmath>

namespace Tarvo::Framework {
namespace {

constexpr double kPi = 3.141592653589793;

double dtr(double d) { return d * kPi / 180.0; }
double rtd(double r) { return r * 180.0 / kPi; }
double dsin(double d) { return std::sin(dtr(d)); }
double dcos(double d) { return std::cos(dtr(d)); }
double dtan(double d) { return std::tan(dtr(d)); }
double darcsin(double x) { return rtd(std::asin(x)); }
double darccos(double x) { return rtd(std::acos(x)); }
double darctan(double x) { return rtd(std::atan(x)); }
double darctan2(double y, double x) { return rtd(std::atan2(y, x)); }
double darccot(double x) { return darctan(1.0 / x); }

// Subtracting the floored multiple also brings negative input into range: -0.5 with period 24 has
// floor -1 and becomes 23.5.
double FixPeriod(double a, double period) {
  a -= period * std::floor(a / period);
  return a < 0 ? a + period : a;
}
double fixangle(double a) { return FixPeriod(a, 360.0); }
double fixhour(double a) { return FixPeriod(a, 24.0); }

}  // namespace

PrayerTimesCalculator::PrayerTimesCalculator(double latitude, double longitude)
    : _latitude(latitude), _longitude(longitude) {
  // Each row holds the Fajr angle, the Maghrib selector and value, then the Isha selector and
  // value. Selector 0 makes the value an angle in degrees, 1 makes it minutes after the preceding
  // event: Makkah's {1, 90} puts Isha 90 minutes after Maghrib.
  _methodParams = {
      {CalculationMethods::Jafari, {16, 0, 4, 0, 14}},  {CalculationMethods::Karachi, {18, 1, 0, 0, 18}},
      {CalculationMethods::ISNA, {15, 1, 0, 0, 15}},    {CalculationMethods::MWL, {18, 1, 0, 0, 17}},
      {CalculationMethods::Makkah, {19, 1, 0, 1, 90}},  {CalculationMethods::Egypt, {19.5, 1, 0, 0, 17.5}},
      {CalculationMethods::Custom, {18, 1, 0, 0, 17}},
  };
}

const PrayerTimesCalculator::Params& PrayerTimesCalculator::MethodParams() const {
  auto it = _methodParams.find(CalculationMethod);
  // An out-of-range method value falls back to the default convention.
  return it != _methodParams.end() ? it->second : _methodParams.at(CalculationMethods::Jafari);
}

PrayerTimesCalculator::Times PrayerTimesCalculator::GetPrayerTimes(const DateTimeOffset& date,
                                                                   std::optional<int> timeZone) const {
  const double tz = EffectiveTimeZone(date, timeZone);
  // The day number belongs to Greenwich midnight; taking off longitude / 360 moves it to local
  // solar midnight, 0.143 of a day earlier at 51.389 E.
  const double jDate = JulianDate(date.Year, date.Month, date.Day) - _longitude / 360.0;
  Times times = ComputeDayTimes(jDate, tz);
  times.Date = date;
  return times;
}

double PrayerTimesCalculator::EffectiveTimeZone(const DateTimeOffset& date, std::optional<int> timeZone) {
  if (timeZone.has_value()) return *timeZone;
  // The clock's own offset, half-hour zones (Tehran, +3:30) honoured.
  return date.OffsetMinutes / 60.0;
}

double PrayerTimesCalculator::JulianDate(int year, int month, int day) {
  // January and February count as months 13 and 14 of the year before, so a leap day falls at the
  // end of the counted year. 2000-01-01 is handled as month 13 of 1999 and gives 2451544.5.
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int a = year / 100;
  const double b = 2 - a + std::floor(a / 4.0);
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

std::array<double, 2> PrayerTimesCalculator::SunPosition(double jd) {
  const double d = jd - 2451545.0;
  const double g = fixangle(357.529 + 0.98560028 * d);
  const double q = fixangle(280.459 + 0.98564736 * d);
  const double l = fixangle(q + 1.915 * dsin(g) + 0.020 * dsin(2 * g));
  const double e = 23.439 - 0.00000036 * d;
  const double declination = darcsin(dsin(e) * dsin(l));
  const double ra = fixhour(darctan2(dcos(e) * dsin(l), dcos(l)) / 15.0);
  // Declination is in degrees, the second value in hours. When q and ra lie on either side of
  // their wrap, the difference is off by a full 24 hours, which fixhour in ComputeMidDay removes.
  return {declination, q / 15.0 - ra};
}

double PrayerTimesCalculator::EquationOfTime(double jd) { return SunPosition(jd)[1]; }
double PrayerTimesCalculator::SunDeclination(double jd) { return SunPosition(jd)[0]; }

double PrayerTimesCalculator::ComputeMidDay(double jDate, double t) const {
  return fixhour(12 - EquationOfTime(jDate + t));
}

// G carries both angle and side of noon: above 90 means before noon. Since sin(180 - x) equals
// sin(x), 164 solves for 16 degrees below the horizon in the morning. A negative G is a sun above
// the horizon.
double PrayerTimesCalculator::ComputeTime(double jDate, double G, double t) const {
  const double d = SunDeclination(jDate + t);
  const double z = ComputeMidDay(jDate, t);
  // Outside [-1, 1] the sun never reaches G: acos gives not-a-number.
  const double v = darccos((-dsin(G) - dsin(d) * dsin(_latitude)) / (dcos(d) * dcos(_latitude))) / 15.0;
  return G > 90 ? z - v : z + v;
}

double PrayerTimesCalculator::ComputeAsr(AsrJuristicMethods method, double jDate, double t) const {
  const double step = method == AsrJuristicMethods::Hanafi ? 2 : 1;
  const double d = SunDeclination(jDate + t);
  // The sun's height at which a shadow has grown by `step` object lengths over its noon length.
  // With the sun overhead at noon, step 1 gives arccot(1) = 45 degrees and step 2 about 26.6,
  // hence a later Asr.
  const double g = -darccot(step + dtan(std::fabs(_latitude - d)));
  return ComputeTime(jDate, g, t);
}

PrayerTimesCalculator::Seven PrayerTimesCalculator::DayPortion(Seven times) {
  for (double& t : times) t /= 24.0;
  return times;
}

PrayerTimesCalculator::Seven PrayerTimesCalculator::ComputeTimes(double jDate, Seven times) const {
  const Seven t = DayPortion(times);
  const Params& p = MethodParams();
  // p[2] and p[4] are used as angles here even when their selector says minutes; AdjustTimes
  // overwrites those two results afterwards.
  return {ComputeTime(jDate, 180 - p[0], t[0]), ComputeTime(jDate, 179.167, t[1]), ComputeMidDay(jDate, t[2]),
          ComputeAsr(AsrJurusticMethod, jDate, t[3]),  ComputeTime(jDate, 0.833, t[4]),  ComputeTime(jDate, p[2], t[5]),
          ComputeTime(jDate, p[4], t[6])};
}

std::array<double, 7> PrayerTimesCalculator::ComputeRawTimes(double jDate, double tz) const {
  // Starting guesses in hours. They only fix the moment of the day at which the sun's position is
  // taken, so they need not be close.
  Seven times = {5, 6, 12, 13, 18, 18, 18};
  for (int i = 0; i < NumIterations; ++i) times = ComputeTimes(jDate, times);
  return AdjustTimes(tz, times);
}

PrayerTimesCalculator::Times PrayerTimesCalculator::ComputeDayTimes(double jDate, double tz) const {
  return AdjustTimesFormat(ComputeRawTimes(jDate, tz));
}

PrayerTimesCalculator::Seven PrayerTimesCalculator::AdjustTimes(double tz, Seven times) const {
  // Solar time becomes clock time. Tehran at +3.5 gets 3.5 - 51.389 / 15, about 0.07 hours.
  for (double& t : times) t += tz - _longitude / 15.0;
  times[2] += dhuhrMinutes / 60.0;
  const Params& p = MethodParams();
  // Maghrib must be settled before Isha, which may be counted from it, and both before the
  // high-latitude rule, which may replace them.
  if (p[1] == 1) times[5] = times[4] + p[2] / 60.0;
  if (p[3] == 1) times[6] = times[5] + p[4] / 60.0;
  if (HighLatitudeAdjustmentMethod != HighLatitudeAdjustmentMethods::None) times = AdjustHighLatTimes(times);
  return times;
}

// Wraps over midnight: from 21 to 5 is fixhour(-16) = 8 hours.
double PrayerTimesCalculator::TimeDiff(double time1, double time2) { return fixhour(time2 - time1); }

double PrayerTimesCalculator::NightPortion(double angle) const {
  switch (HighLatitudeAdjustmentMethod) {
    case HighLatitudeAdjustmentMethods::MidNight: return 1.0 / 2.0;
    case HighLatitudeAdjustmentMethods::OneSeventh: return 1.0 / 7.0;
    // An angle of 18 allows 18 / 60 = 0.3 of the night.
    case HighLatitudeAdjustmentMethods::AngleBased: return angle / 60.0;
    case HighLatitudeAdjustmentMethods::None: break;
  }
  return 0;
}

PrayerTimesCalculator::Seven PrayerTimesCalculator::AdjustHighLatTimes(Seven times) const {
  const Params& p = MethodParams();
  const double night = TimeDiff(times[4], times[1]);

  const double fajrDiff = NightPortion(p[0]) * night;
  // The isnan test is needed because a comparison with not-a-number is false, so the missing time
  // would otherwise stay.
  if (std::isnan(times[0]) || TimeDiff(times[0], times[1]) > fajrDiff) times[0] = times[1] - fajrDiff;

  // A value in minutes can't serve as an angle, so 18 stands in: 90 / 60 would allow one and a
  // half nights. Maghrib below uses 4 for the same reason.
  const double ishaAngle = p[3] == 0 ? p[4] : 18;
  const double ishaDiff = NightPortion(ishaAngle) * night;
  if (std::isnan(times[6]) || TimeDiff(times[4], times[6]) > ishaDiff) times[6] = times[4] + ishaDiff;

  const double maghribAngle = p[1] == 0 ? p[2] : 4;
  const double maghribDiff = NightPortion(maghribAngle) * night;
  if (std::isnan(times[5]) || TimeDiff(times[4], times[5]) > maghribDiff) times[5] = times[4] + maghribDiff;
  return times;
}

PrayerTimesCalculator::TimeOfDay PrayerTimesCalculator::FloatToTimeSpan(double hours) {
  if (!std::isfinite(hours)) return {};  // the sun never got there: shown as 0:00
  // Half a minute is added before the cut, which turns truncation into rounding.
  const double h = fixhour(hours + 1.0 / 120.0);
  const int whole = static_cast<int>(std::floor(h));
  const int minutes = static_cast<int>(std::floor((h - whole) * 60.0));
  // Rounding at the edge of an hour can land on 60 or 24: carry it over.
  if (minutes >= 60) return {(whole + 1) % 24, 0, 0};
  return {whole % 24, minutes, 0};
}

PrayerTimesCalculator::Times PrayerTimesCalculator::AdjustTimesFormat(const Seven& times) {
  Times out;
  TimeOfDay* fields[7] = {&out.Fajr, &out.Sunrise, &out.Dhuhr, &out.Asr, &out.Sunset, &out.Maghrib, &out.Isha};
  for (int i = 0; i < 7; ++i) *fields[i] = FloatToTimeSpan(times[static_cast<size_t>(i)]);
  return out;
}

}  // namespace Tarvo::Framework

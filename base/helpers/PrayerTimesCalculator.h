// PrayerTimesCalculator: the seven daily prayer times (Fajr, Sunrise, Dhuhr, Asr,
// Sunset, Maghrib, Isha) of a place and a date, from the sun's position. A plain
// value with its settings only; degrees and hours in double precision.
//
// Times are local clock times, whole minutes. A time the sun never reaches on that
// day (high latitudes) comes out as 0:00 unless a high-latitude rule replaces it.
// Without an explicit zone, the date's own UTC offset is used, half hours included.
#pragma once

#include <array>
#include <map>
#include <optional>

namespace Tarvo::Framework {

class PrayerTimesCalculator {
 public:
  enum class CalculationMethods { Jafari = 0, Karachi = 1, ISNA = 2, MWL = 3, Makkah = 4, Egypt = 5, Custom = 6 };
  enum class AsrJuristicMethods { Shafii = 0, Hanafi = 1 };
  enum class HighLatitudeAdjustmentMethods { None = 0, MidNight = 1, OneSeventh = 2, AngleBased = 3 };

  // A calendar date-time as its own clock shows it, with that clock's UTC offset.
  struct DateTimeOffset {
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int OffsetMinutes = 0;
    friend bool operator==(const DateTimeOffset&, const DateTimeOffset&) = default;
  };

  struct TimeOfDay {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
  };

  struct Times {
    DateTimeOffset Date;
    TimeOfDay Fajr, Sunrise, Dhuhr, Asr, Sunset, Maghrib, Isha;
  };

  static constexpr int NumIterations = 1;
  static constexpr double dhuhrMinutes = 0;

  PrayerTimesCalculator(double latitude, double longitude);

  CalculationMethods CalculationMethod = CalculationMethods::Jafari;
  AsrJuristicMethods AsrJurusticMethod = AsrJuristicMethods::Shafii;
  HighLatitudeAdjustmentMethods HighLatitudeAdjustmentMethod = HighLatitudeAdjustmentMethods::None;

  // timeZone: whole hours of the clock the times are shown in; absent: the date's offset.
  Times GetPrayerTimes(const DateTimeOffset& date, std::optional<int> timeZone = std::nullopt) const;

  // The steps, open to tests.
  static double JulianDate(int year, int month, int day);
  // The seven times in hours before they are cut to minutes (not-a-number where the sun
  // does not reach the angle).
  std::array<double, 7> ComputeRawTimes(double jDate, double tz) const;
  static TimeOfDay FloatToTimeSpan(double hours);

 private:
  using Params = std::array<double, 5>;
  using Seven = std::array<double, 7>;

  static double EffectiveTimeZone(const DateTimeOffset& date, std::optional<int> timeZone);
  static std::array<double, 2> SunPosition(double jd);
  static double EquationOfTime(double jd);
  static double SunDeclination(double jd);
  double ComputeMidDay(double jDate, double t) const;
  double ComputeTime(double jDate, double G, double t) const;
  double ComputeAsr(AsrJuristicMethods method, double jDate, double t) const;
  Seven ComputeTimes(double jDate, Seven times) const;
  Times ComputeDayTimes(double jDate, double tz) const;
  static Seven DayPortion(Seven times);
  Seven AdjustTimes(double tz, Seven times) const;
  Seven AdjustHighLatTimes(Seven times) const;
  double NightPortion(double angle) const;
  static double TimeDiff(double time1, double time2);
  static Times AdjustTimesFormat(const Seven& times);
  const Params& MethodParams() const;

  double _latitude;
  double _longitude;
  std::map<CalculationMethods, Params> _methodParams;
};

}  // namespace Tarvo::Framework

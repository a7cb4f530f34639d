// Date-time values of the save forms.
//
// SystemDateTime is the platform's date-time: a tick count (100 ns since
// 0001-01-01 00:00:00 of the proleptic Gregorian calendar) and a kind. Its
// 64-bit binary form keeps the ticks in bits 0-61 and the kind in bits 62-63
// (0 unspecified, 1 UTC, 2 or 3 local, whose ticks count UTC time).
//
// DateTime is the savable value record: the fields year to millisecond and a
// kind, with a dirty flag that the setters raise only on a change. It saves as
// one 64-bit number, the ticks of its fields (kind unspecified; Kind is not
// saved): in XML the child "LG", in binary one 64-bit write. Fields that do not
// make a valid date make every operation that builds one (saving, ToSystem,
// ordering, spans, GetHashCode) throw ArgumentOutOfRangeException.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "io/IStreamable.h"

namespace Tarvo::Framework::IO {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A span of time in ticks of 100 ns.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

struct SystemDateTime {
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerDay = 864'000'000'000;

  std::int64_t Ticks = 0;
  DateTimeKind Kind = DateTimeKind::Unspecified;

  // Throws ArgumentOutOfRangeException for fields that are not a date.
  static SystemDateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                  int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static SystemDateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Decodes the 64-bit binary form; ticks out of range throw ArgumentException.
  static SystemDateTime FromBinary(std::int64_t data);
  static SystemDateTime Now();
  static SystemDateTime UtcNow();
  static SystemDateTime Today();
  static SystemDateTime MinValue() { return {}; }

  static bool IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond);
  static int DaysInMonth(int year, int month);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((Ticks / 36'000'000'000) % 24); }
  int Minute() const { return static_cast<int>((Ticks / 600'000'000) % 60); }
  int Second() const { return static_cast<int>((Ticks / 10'000'000) % 60); }
  int Millisecond() const { return static_cast<int>((Ticks / TicksPerMillisecond) % 1000); }
  // Ticks and kind bits; local values store their UTC ticks.
  std::int64_t ToBinary() const;

  friend bool operator==(const SystemDateTime&, const SystemDateTime&) = default;
};

class DateTime final : public ISavable {
 public:
  static constexpr bool IsValueRecord = true;

  DateTime() = default;  // all fields zero: not a date until Validate or a load
  explicit DateTime(const SystemDateTime& value);

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  int Hour() const { return hour_; }
  int Minute() const { return minute_; }
  int Second() const { return second_; }
  int Millisecond() const { return millisecond_; }
  DateTimeKind Kind() const { return static_cast<DateTimeKind>(kind_); }
  // Setters store the value (narrowed to the field's width) and raise the dirty flag only on a change.
  void SetYear(int value) { Set(year_, static_cast<std::int16_t>(value)); }
  void SetMonth(int value) { Set(month_, static_cast<std::uint8_t>(value)); }
  void SetDay(int value) { Set(day_, static_cast<std::uint8_t>(value)); }
  void SetHour(int value) { Set(hour_, static_cast<std::uint8_t>(value)); }
  void SetMinute(int value) { Set(minute_, static_cast<std::uint8_t>(value)); }
  void SetSecond(int value) { Set(second_, static_cast<std::uint8_t>(value)); }
  void SetMillisecond(int value) { Set(millisecond_, static_cast<std::int16_t>(value)); }
  void SetKind(DateTimeKind value) { Set(kind_, static_cast<std::uint8_t>(value)); }
  // The same fields at their stored widths (the names the saved records use).
  std::int16_t _Year() const { return year_; }
  std::uint8_t _Month() const { return month_; }
  std::uint8_t _Day() const { return day_; }
  std::uint8_t _Hour() const { return hour_; }
  std::uint8_t _Minute() const { return minute_; }
  std::uint8_t _Second() const { return second_; }
  std::int16_t _Millisecond() const { return millisecond_; }
  std::uint8_t _Kind() const { return kind_; }
  void Set_Year(std::int16_t value) { Set(year_, value); }
  void Set_Month(std::uint8_t value) { Set(month_, value); }
  void Set_Day(std::uint8_t value) { Set(day_, value); }
  void Set_Hour(std::uint8_t value) { Set(hour_, value); }
  void Set_Minute(std::uint8_t value) { Set(minute_, value); }
  void Set_Second(std::uint8_t value) { Set(second_, value); }
  void Set_Millisecond(std::int16_t value) { Set(millisecond_, value); }
  void Set_Kind(std::uint8_t value) { Set(kind_, value); }

  // Sets each field as the setters do and returns a copy of the result.
  DateTime FromSystem(const SystemDateTime& value);
  SystemDateTime ToSystem() const;  // kind unspecified
  // A year below 1 becomes the minimum date.
  void Validate();

  static DateTime Now();
  static DateTime Today();
  static DateTime UtcNow();
  // The factory of the streams: the minimum date, dirty.
  static DateTime CreateDateTime();

  DateTime Clone() const { return CloneCopy(); }
  DateTime CloneCopy() const;

  bool IsDirty() const override { return isDirty_; }
  void SetDirty() override { isDirty_ = true; }
  void ClearDirty() override { isDirty_ = false; }
  void ClearDirtyAll() override { isDirty_ = false; }
  void Save(IXmlElement& e, XmlSaveStream& stream) const override;
  void Save(BinarySaveStream& stream) const override;
  void Load(IXmlElement& e, XmlLoadStream& stream) override;
  void Load(BinaryLoadStream& stream) override;

  // "day/month/year hour:minute:second", no padding.
  std::string ToString() const;
  // The low 32 bits of the ticks XOR the high 32 bits.
  std::int32_t GetHashCode() const;
  std::int64_t Ticks() const { return ToSystem().Ticks; }

  // Equal when all eight fields are; the dirty flag is ignored.
  bool operator==(const DateTime& o) const;
  // Ordering compares the dates of the fields; Kind is ignored.
  bool operator<(const DateTime& o) const { return Ticks() < o.Ticks(); }
  bool operator>(const DateTime& o) const { return Ticks() > o.Ticks(); }
  bool operator<=(const DateTime& o) const { return Ticks() <= o.Ticks(); }
  bool operator>=(const DateTime& o) const { return Ticks() >= o.Ticks(); }
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(const DateTime& o) const { return TimeSpan(Ticks() - o.Ticks()); }

 private:
  template <class F>
  void Set(F& field, F value) {
    if (field == value) return;
    field = value;
    isDirty_ = true;
  }
  void Apply(std::int64_t binary);

  bool isDirty_ = false;
  std::int16_t year_ = 0;
  std::uint8_t month_ = 0;
  std::uint8_t day_ = 0;
  std::uint8_t hour_ = 0;
  std::uint8_t minute_ = 0;
  std::uint8_t second_ = 0;
  std::int16_t millisecond_ = 0;
  std::uint8_t kind_ = 0;
};

}  // namespace Tarvo::Framework::IO

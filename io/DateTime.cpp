/*
 * Converts between 64-bit tick counts, calendar fields and a packed form that also holds a
 * DateTimeKind, and saves and loads dates as XML or binary. SystemDateTime does the arithmetic on
 * one tick count from 0001-01-01; DateTime keeps separate fields and goes through SystemDateTime
 * to fill them or turn them back into ticks. Loading runs from the stream through Apply,
 * FromBinary and FromSystem into the fields, then Validate, and clears isDirty_ last. Local times
 * depend on the zone settings of the process, read through localtime_r.
 */
#include "io/DateTime.h"

#include <ctime>

#include "engine/core/Exceptions.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::IO {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Keeps the low 62 bits of a packed value; the two bits above them hold the kind.
constexpr std::int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000;
constexpr std::int64_t kDaysTo1970 = 719'162;  // from 0001-01-01
constexpr std::int64_t kUnixEpochTicks = kDaysTo1970 * SystemDateTime::TicksPerDay;

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so a leap day falls at the end of its year and cannot shift
  // later months. 1970-01-01 gives y = 1969, era = 4, yoe = 369, doy = 306 and doe = 135080, so
  // the sum is 584388 + 135080 - 719468 + 719162 = 719162.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468 + kDaysTo1970;
}

struct Civil {
  int year, month, day;
};

// Inverse of DaysFromCivil. Day 0 gives z = 306, era 0, yoe 0, doy 306 and mp 10, hence day 1,
// month 1, and year 1 because January and February belong to the March-based year before.
Civil CivilFromDays(std::int64_t daysSince0001) {
  const std::int64_t z = daysSince0001 - kDaysTo1970 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<int>(z - era * 146097);
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int day = doy - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  const auto year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Seconds east of UTC of the local zone at the given UTC ticks.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
  const std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
  std::tm local{};
  // If the zone lookup fails, the offset is 0 and local time equals UTC.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  // tm_gmtoff is in seconds, so the result is in ticks: two hours east gives 7200 * 10,000,000 =
  // 72,000,000,000.
  return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t UtcNowTicks() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<TimeSpan>(now).count();
}

}  // namespace

// ---------------------------------------------------------------------------
// SystemDateTime

int SystemDateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A bad month yields 0 instead of reading outside kDays.
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool SystemDateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // The month is tested before DaysInMonth is called. Second 60 is refused, so leap seconds cannot
  // be represented.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && millisecond >= 0 &&
         millisecond <= 999;
}

SystemDateTime SystemDateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond, DateTimeKind kind) {
  if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
    throw Engine::ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  // DaysFromCivil returns 64 bits, which keeps the whole sum in 64 bits. 0001-01-02 00:00:01 gives
  // 86401 seconds, or 864,010,000,000 ticks.
  const std::int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return {seconds * kTicksPerSecond + millisecond * TicksPerMillisecond, kind};
}

SystemDateTime SystemDateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > MaxTicks) throw Engine::ArgumentOutOfRangeException("ticks");
  return {ticks, kind};
}

SystemDateTime SystemDateTime::FromBinary(std::int64_t data) {
  constexpr const char* kBadData =
      "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
      "DateTime.MaxValue.Ticks.";
  std::int64_t ticks = data & kTicksMask;
  // The shift is done unsigned so that a set top bit is not copied downwards. 0 means Unspecified,
  // 1 Utc, and both 2 and 3 are read as Local.
  const auto kindBits = static_cast<std::uint64_t>(data) >> 62;
  if (kindBits < 2) {
    if (ticks > MaxTicks) throw Engine::ArgumentException(kBadData);
    return {ticks, kindBits == 0 ? DateTimeKind::Unspecified : DateTimeKind::Utc};
  }
  // Local: UTC ticks, those just before the minimum stored at the top of the range.
  if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
  // The offset lookup gets a value clamped to the valid range, while ticks itself stays unclamped
  // for the checks below.
  const std::int64_t offsetAt = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
  ticks += LocalOffsetTicks(offsetAt);
  if (ticks < 0) ticks += TicksPerDay;  // small times wrap, as times of day
  if (ticks < 0 || ticks > MaxTicks) throw Engine::ArgumentException(kBadData);
  return {ticks, DateTimeKind::Local};
}

SystemDateTime SystemDateTime::UtcNow() { return {UtcNowTicks(), DateTimeKind::Utc}; }

SystemDateTime SystemDateTime::Now() {
  // The clock is read once, so the offset belongs to the same instant as the time it is added to.
  const std::int64_t utc = UtcNowTicks();
  return {utc + LocalOffsetTicks(utc), DateTimeKind::Local};
}

SystemDateTime SystemDateTime::Today() {
  const SystemDateTime now = Now();
  return {now.Ticks - now.Ticks % TicksPerDay, DateTimeKind::Local};
}

int SystemDateTime::Year() const { return CivilFromDays(Ticks / TicksPerDay).year; }
int SystemDateTime::Month() const { return CivilFromDays(Ticks / TicksPerDay).month; }
int SystemDateTime::Day() const { return CivilFromDays(Ticks / TicksPerDay).day; }

std::int64_t SystemDateTime::ToBinary() const {
  switch (Kind) {
    case DateTimeKind::Unspecified: return Ticks;
    case DateTimeKind::Utc: return Ticks | (std::int64_t{1} << 62);
    case DateTimeKind::Local: {
      std::int64_t utc = Ticks - LocalOffsetTicks(Ticks);
      // A negative value would have its top bits set and spoil the kind bits; adding 2^62 makes it
      // positive and leaves those bits free.
      if (utc < 0) utc += kTicksCeiling;  // times just after the minimum go to the top of the range
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | (std::uint64_t{2} << 62));
    }
  }
  return Ticks;
}

// ---------------------------------------------------------------------------
// DateTime

DateTime::DateTime(const SystemDateTime& value) {
  FromSystem(value);
  // Cleared after the setters have run, so a newly built value starts out not dirty.
  isDirty_ = false;
}

// Overwrites this object and returns a copy of it. Ticks below a whole millisecond are not carried
// into the fields.
DateTime DateTime::FromSystem(const SystemDateTime& value) {
  const Civil civil = CivilFromDays(value.Ticks / SystemDateTime::TicksPerDay);
  SetYear(civil.year);
  SetMonth(civil.month);
  SetDay(civil.day);
  SetHour(value.Hour());
  SetMinute(value.Minute());
  SetSecond(value.Second());
  SetMillisecond(value.Millisecond());
  SetKind(value.Kind);
  return *this;
}

// FromParts checks the fields again, so an impossible date throws here. kind_ is not passed on,
// and the result has the default kind of FromParts.
SystemDateTime DateTime::ToSystem() const {
  return SystemDateTime::FromParts(year_, month_, day_, hour_, minute_, second_, millisecond_);
}

// Only the year is tested; below 1, all the fields are replaced by those of the minimum date. This
// covers an element that had no usable child and left the year unset.
void DateTime::Validate() {
  if (year_ < 1) FromSystem(SystemDateTime::MinValue());
}

DateTime DateTime::Now() { return DateTime(SystemDateTime::Now()); }
DateTime DateTime::Today() { return DateTime(SystemDateTime::Today()); }
DateTime DateTime::UtcNow() { return DateTime(SystemDateTime::UtcNow()); }

DateTime DateTime::CreateDateTime() {
  DateTime d;
  d.FromSystem(SystemDateTime::MinValue());
  return d;
}

// Only the copy's flag is reset; the source keeps its own.
DateTime DateTime::CloneCopy() const {
  DateTime copy = *this;
  copy.isDirty_ = false;
  return copy;
}

void DateTime::Apply(std::int64_t binary) {
  FromSystem(SystemDateTime::FromBinary(binary));
}

void DateTime::Save(IXmlElement& e, XmlSaveStream& stream) const { e.AppendChild(stream.Create("LG", Ticks())); }

void DateTime::Save(BinarySaveStream& stream) const { stream.Write(Ticks()); }

void DateTime::Load(IXmlElement& e, XmlLoadStream& stream) {
  // When several children match, the last one wins, since each Apply overwrites the fields. Other
  // names are ignored.
  for (IXmlElement& child : e.Children()) {
    if (child.Name() == "LG") {
      Apply(stream.ReadLong(child));
    } else if (child.Name() == "BIN") {
      const std::vector<std::uint8_t> bytes = stream.ReadByteArray(child);
      if (bytes.size() < 8) throw Engine::ArgumentException("Destination array is not long enough.");
      std::int64_t value = 0;
      // The lowest byte comes first, so the loop runs from index 7 down. Bytes 1, 2 and six zeros
      // give 2 * 256 + 1 = 513. Bytes past the eighth are ignored.
      for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[static_cast<std::size_t>(i)];
      Apply(value);
    }
  }
  Validate();
  isDirty_ = false;
}

void DateTime::Load(BinaryLoadStream& stream) {
  Apply(stream.ReadLong());
  Validate();
  isDirty_ = false;
}

// Day first, without zero padding or milliseconds: 5/3/2024 9:7:0.
std::string DateTime::ToString() const {
  return std::to_string(day_) + "/" + std::to_string(month_) + "/" + std::to_string(year_) + " " +
         std::to_string(hour_) + ":" + std::to_string(minute_) + ":" + std::to_string(second_);
}

std::int32_t DateTime::GetHashCode() const {
  const auto t = static_cast<std::uint64_t>(Ticks());
  // Folds the upper half into the lower, so both halves of the tick count affect the hash.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(t) ^ static_cast<std::uint32_t>(t >> 32));
}

// The kind counts, so the same clock time in Utc and Local is unequal. isDirty_ is left out.
bool DateTime::operator==(const DateTime& o) const {
  return year_ == o.year_ && month_ == o.month_ && day_ == o.day_ && hour_ == o.hour_ && minute_ == o.minute_ &&
         second_ == o.second_ && millisecond_ == o.millisecond_ && kind_ == o.kind_;
}

DateTime DateTime::operator+(TimeSpan span) const {
  std::int64_t ticks = 0;
  // A span so large that the sum leaves 64 bits is out of range like any other far date.
  if (__builtin_add_overflow(Ticks(), span.count(), &ticks)) throw Engine::ArgumentOutOfRangeException("ticks");
  return DateTime(SystemDateTime::FromTicks(ticks));
}

DateTime DateTime::operator-(TimeSpan span) const {
  std::int64_t ticks = 0;
  if (__builtin_sub_overflow(Ticks(), span.count(), &ticks)) throw Engine::ArgumentOutOfRangeException("ticks");
  return DateTime(SystemDateTime::FromTicks(ticks));
}

}  // namespace Tarvo::Framework::IO

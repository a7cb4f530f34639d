#include "savegame/LocalCalendar.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

namespace Tarvo::Framework::IO::LocalCalendar {

namespace {

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::string& ZoneOverride() {
  static std::string id;
  return id;
}

std::unique_ptr<icu::TimeZone> Zone() {
  if (!ZoneOverride().empty()) {
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(ZoneOverride())));
  }
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
}

Fields Gregorian(const SystemDateTime& t) { return {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute()}; }

}  // namespace

Fields ToLocal(const SystemDateTime& utc, bool persian) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(persian ? "en_US@calendar=persian" : "en_US@calendar=gregorian");
  // createInstance adopts the zone.
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(Zone().release(), locale, status));
  if (U_FAILURE(status) || !calendar) return Gregorian(utc);
  const auto millis = static_cast<UDate>((utc.Ticks - kUnixEpochTicks) / SystemDateTime::TicksPerMillisecond);
  calendar->setTime(millis, status);
  Fields f;
  f.Year = calendar->get(UCAL_EXTENDED_YEAR, status);
  f.Month = calendar->get(UCAL_MONTH, status) + 1;
  f.Day = calendar->get(UCAL_DATE, status);
  f.Hour = calendar->get(UCAL_HOUR_OF_DAY, status);
  f.Minute = calendar->get(UCAL_MINUTE, status);
  if (U_FAILURE(status)) return Gregorian(utc);
  return f;
}

void SetTimeZoneForTests(std::string_view id) { ZoneOverride() = std::string(id); }

}  // namespace Tarvo::Framework::IO::LocalCalendar

// The device's local date of a UTC instant, in the Gregorian or the Persian
// (Solar Hijri) calendar, through ICU. Month and day count from 1. The time
// zone is the device's (ICU's detection: TZ, then the system's), unless a test
// set one. A date ICU cannot convert gives the Gregorian UTC fields unchanged.
#pragma once

#include <string_view>

#include "io/DateTime.h"

namespace Tarvo::Framework::IO::LocalCalendar {

struct Fields {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
};

// The ticks of utc are taken as UTC whatever its kind says.
Fields ToLocal(const SystemDateTime& utc, bool persian);
// An ICU zone id ("GMT+03:30", "Asia/Tehran"); empty: the device's zone again.
void SetTimeZoneForTests(std::string_view id);

}  // namespace Tarvo::Framework::IO::LocalCalendar

// Dates of the server catalogues. A date element that was absent leaves a date
// of year 0, which builds no point in time: it compares as the earliest date
// (Ticks) and is saved as that date, so neither a comparison nor a save of the
// cache fails on it.
#pragma once

#include <cstdint>
#include <exception>

#include "io/DateTime.h"

namespace Tarvo::ServerControl {

inline std::int64_t Ticks(const Tarvo::Framework::IO::DateTime& date) {
  try {
    return date.Ticks();
  } catch (const std::exception&) {
    return 0;
  }
}

inline Tarvo::Framework::IO::DateTime SavableDate(const Tarvo::Framework::IO::DateTime& date) {
  return Tarvo::Framework::IO::DateTime(Tarvo::Framework::IO::SystemDateTime::FromTicks(Ticks(date)));
}

}  // namespace Tarvo::ServerControl

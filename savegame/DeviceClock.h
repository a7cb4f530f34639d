// The device's UTC wall clock as the entity database reads it (the time source
// when there is no network time, and the clock the refill counter saves by).
// Tests set a fixed time; ResetSaveGameForTests goes back to the real clock.
#pragma once

#include <functional>

#include "io/DateTime.h"

namespace Tarvo::Framework::DeviceClock {

IO::SystemDateTime UtcNow();
// nullptr: the real clock.
void SetForTests(std::function<IO::SystemDateTime()> now);

}  // namespace Tarvo::Framework::DeviceClock

#include "savegame/SaveGameReset.h"

#include "savegame/DeviceClock.h"
#include "savegame/LocalCalendar.h"

namespace Tarvo::Framework {

void ResetSaveGameForTests() {
  DeviceClock::SetForTests(nullptr);
  IO::LocalCalendar::SetTimeZoneForTests("");
}

}  // namespace Tarvo::Framework

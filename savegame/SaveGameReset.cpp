#include "savegame/SaveGameReset.h"

#include "savegame/DeviceClock.h"
#include "savegame/LocalCalendar.h"
#include "savegame/PhpCloudInterface.h"

namespace Tarvo::Framework {

void ResetSaveGameForTests() {
  DeviceClock::SetForTests(nullptr);
  IO::LocalCalendar::SetTimeZoneForTests("");
  IO::PhpCloudInterface::ResetForTests();
}

}  // namespace Tarvo::Framework

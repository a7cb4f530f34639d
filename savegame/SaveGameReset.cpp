#include "savegame/SaveGameReset.h"

#include "savegame/DeviceClock.h"

namespace Tarvo::Framework {

void ResetSaveGameForTests() { DeviceClock::SetForTests(nullptr); }

}  // namespace Tarvo::Framework

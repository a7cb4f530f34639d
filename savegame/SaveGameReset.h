// Resets the process-wide state of the save game folder (the device clock and
// the local time zone overrides), for tests.
#pragma once

namespace Tarvo::Framework {

void ResetSaveGameForTests();

}  // namespace Tarvo::Framework

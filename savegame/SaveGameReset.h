// Resets the process-wide state of the save game folder (the device clock
// override), for tests.
#pragma once

namespace Tarvo::Framework {

void ResetSaveGameForTests();

}  // namespace Tarvo::Framework

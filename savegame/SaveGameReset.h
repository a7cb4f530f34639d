// Resets the process-wide state of the save game folder (the device clock, the
// local time zone overrides and the web-backend cloud's statics), for tests.
#pragma once

namespace Tarvo::Framework {

void ResetSaveGameForTests();

}  // namespace Tarvo::Framework

// One reset for the statics of this folder, for tests: the managers' instances
// and the fixed date of the game-data requests.
#pragma once

namespace Tarvo::ServerControl {

void ResetServicesForTests();

}  // namespace Tarvo::ServerControl

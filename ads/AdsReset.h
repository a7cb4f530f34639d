// The ad folder's one reset for tests: the settings groups and the networks'
// initialised flags, the banner flags, the game's mediation statics and the
// fixed day of the daily caps.
#pragma once

namespace Tarvo::Advertisement {

void ResetAdsForTests();

}  // namespace Tarvo::Advertisement

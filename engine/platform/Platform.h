// The platform folder's one reset for tests: no HTTP fake and no requests in
// flight, the default data folder and app id, and a fresh in-memory preference
// store (so a test never writes the player's real store by accident), the
// desktop Java bridge, a fresh simulated ad network and movie player, the
// default external-storage roots, and an address opener that opens nothing.
#pragma once

namespace Engine {

void ResetPlatformForTests();

}  // namespace Engine

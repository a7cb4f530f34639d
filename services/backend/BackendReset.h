// Resets this folder's statics for tests: the settings group, the request
// time-out and the decode limits.
#pragma once

namespace Quorv::Service {

void ResetBackendForTests();

}  // namespace Quorv::Service

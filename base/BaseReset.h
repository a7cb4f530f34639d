// One reset for the statics of this folder, for tests: pool ids, the layers
// instance, the refresher slots and the hooks that other modules plug in
// (physics-body lookup, renderer visibility, URL opener).
#pragma once

namespace Tarvo::Framework {

void ResetBaseForTests();

}  // namespace Tarvo::Framework

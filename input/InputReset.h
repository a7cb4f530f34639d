// Tests: the folder's statics (broadcasts, singletons, last-applied triggers) back to empty.
#pragma once

namespace Tarvo::Framework {
void ResetInputForTests();
}

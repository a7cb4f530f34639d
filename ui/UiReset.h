// One reset for the statics of this folder's layout, sizing and localized
// components, for tests: the ad offset's class-wide flag, the resolution check's
// instance and the registered localization refreshers.
#pragma once

namespace Tarvo::Framework::UI {

void ResetUiComponentsForTests();

}  // namespace Tarvo::Framework::UI

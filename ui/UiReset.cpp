#include "ui/UiReset.h"

#include "base/ui/LocalizationRefreshers.h"
#include "ui/layout/ScreenSizing.h"
#include "ui/localization/LocalizedComponents.h"

namespace Tarvo::Framework::UI {

void ResetUiComponentsForTests() {
  AdOffset::ResetForTests();
  LocalizationResolutionCheck::ResetForTests();
  LocalizationRefreshers::Reset();
}

}  // namespace Tarvo::Framework::UI

#include "ui/UiReset.h"

#include "base/LocalizationRefreshers.h"
#include "ui/LocalizedComponents.h"
#include "ui/ScreenSizing.h"

namespace Tarvo::Framework::UI {

void ResetUiComponentsForTests() {
  AdOffset::ResetForTests();
  LocalizationResolutionCheck::ResetForTests();
  LocalizationRefreshers::Reset();
}

}  // namespace Tarvo::Framework::UI

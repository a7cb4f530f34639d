#include "ui/UiReset.h"

#include "base/ui/LocalizationRefreshers.h"
#include "ui/layout/AdOffset.h"
#include "ui/localization/LocalizedComponents.h"

namespace Tarvo::Framework::UI {

void ResetUiComponentsForTests() {
  AdOffset::ResetForTests();
  LocalizationResolutionCheck::ResetForTests();
  LocalizationRefreshers::Reset();
}

}  // namespace Tarvo::Framework::UI

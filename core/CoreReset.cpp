#include "core/CoreReset.h"

#include "core/Global.h"
#include "core/Localization.h"
#include "core/Settings.h"

namespace Tarvo::Framework {

void ResetCoreServicesForTests() {
  Global::ResetForTests();
  Localization::ResetForTests();
  Settings::ResetForTests();
}

}  // namespace Tarvo::Framework

#include "services/ServicesReset.h"

#include "services/AppVersionManager.h"
#include "services/GameDataServer.h"
#include "services/PriceManager.h"

namespace Tarvo::ServerControl {

void ResetServicesForTests() {
  AppVersionManager::ResetForTests();
  PriceManager::ResetForTests();
  GameDataServer::SetLocalDateForTests(std::nullopt);
}

}  // namespace Tarvo::ServerControl

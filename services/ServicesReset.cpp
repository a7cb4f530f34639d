#include "services/ServicesReset.h"

#include "services/AppVersionManager.h"
#include "services/GameDataServer.h"
#include "services/GiftChecker.h"
#include "services/NotificationManager.h"
#include "services/PriceManager.h"
#include "services/StoreStubs.h"
#include "services/UserId.h"

namespace Tarvo::ServerControl {

void ResetServicesForTests() {
  AppVersionManager::ResetForTests();
  PriceManager::ResetForTests();
  GameDataServer::SetLocalDateForTests(std::nullopt);
  GiftChecker::ResetForTests();
  Tarvo::Advertisement::NotificationManager::ResetForTests();
  UserIdResources::ResetForTests();
  Tarvo::Plugins::BazaarCloudInterface::ResetForTests();
  Tarvo::Plugins::GooglePlayServiceInterface::ResetForTests();
}

}  // namespace Tarvo::ServerControl

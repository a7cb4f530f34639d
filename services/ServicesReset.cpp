#include "services/ServicesReset.h"

#include "services/notifications/NotificationManager.h"
#include "services/plugins/BazaarCloudInterface.h"
#include "services/plugins/GooglePlayServiceInterface.h"
#include "services/servercontrol/AppVersionManager.h"
#include "services/servercontrol/GameDataServer.h"
#include "services/servercontrol/GiftChecker.h"
#include "services/servercontrol/PriceManager.h"
#include "services/servercontrol/UserId.h"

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

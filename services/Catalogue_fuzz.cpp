// Downloaded catalogues come from a server outside the system: any bytes, read
// as the version catalogue, the price list, the house-ad catalogue and the
// notification list (and as the stored viewed-apps list), then validated as the
// managers do before putting one in force, and the ones that pass written out
// again (the cache). Errors are expected; crashes, hangs and runaway
// allocations are not.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "io/SaveUtil.h"
#include "services/servercontrol/AppVersionData.h"
#include "services/houseads/AdvertisementData.h"
#include "services/houseads/AdvertisementManager.h"
#include "services/servercontrol/AppVersionManager.h"
#include "services/notifications/NotificationData.h"
#include "services/notifications/NotificationManager.h"
#include "services/servercontrol/PriceCollection.h"
#include "services/servercontrol/PriceManager.h"
#include "services/houseads/ViewedApps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Tarvo::ServerControl;
  using Tarvo::Framework::IO::SaveUtil;
  Engine::Log::SetEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    AppVersionData versions;
    SaveUtil::LoadFromXmlContent(versions, text);
    AppVersionManager::Validate(versions);
    SaveUtil::SaveToXmlContent(versions);
  } catch (const std::exception&) {
  }
  try {
    PriceCollection prices;
    SaveUtil::LoadFromXmlContent(prices, text);
    PriceManager::Validate(prices);
    for (const auto& game : prices.Games()) {
      for (const auto& off : game->Offs()) {
        static_cast<void>(off->Start().ToSystem());
        static_cast<void>(off->End().ToSystem());
      }
    }
    SaveUtil::SaveToXmlContent(prices);
  } catch (const std::exception&) {
  }
  try {
    Tarvo::Advertisement::AdvertisementData ads;
    SaveUtil::LoadFromXmlContent(ads, text);
    Tarvo::Advertisement::AdvertisementManager::Validate(ads);
    SaveUtil::SaveToXmlContent(ads);
  } catch (const std::exception&) {
  }
  try {
    Tarvo::Advertisement::NotificationData notes;
    SaveUtil::LoadFromXmlContent(notes, text);
    Tarvo::Advertisement::NotificationManager::Validate(notes);
    SaveUtil::SaveToXmlContent(notes);
  } catch (const std::exception&) {
  }
  try {
    Tarvo::Advertisement::ViewedApps viewed;
    SaveUtil::LoadFromXmlContent(viewed, text);
    SaveUtil::SaveToXmlContent(viewed);
  } catch (const std::exception&) {
  }
  return 0;
}

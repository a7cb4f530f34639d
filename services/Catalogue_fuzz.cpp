// Downloaded catalogues come from a server outside the system: any bytes, read
// as the version catalogue and as the price list, then validated as the
// managers do before putting one in force, and the ones that pass written out
// again (the cache). Errors are expected; crashes, hangs and runaway
// allocations are not.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "io/SaveUtil.h"
#include "services/AppVersionData.h"
#include "services/AppVersionManager.h"
#include "services/PriceCollection.h"
#include "services/PriceManager.h"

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
  return 0;
}

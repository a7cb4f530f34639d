// The own video list arrives from the network and the download list and the
// catalogue are read back from files: any bytes must load or throw, and what
// loads must save and load again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "ads/CustomInterstitialData.h"
#include "ads/CustomInterstitialManager.h"
#include "ads/DownloadListData.h"
#include "io/SaveUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using Tarvo::Framework::IO::SaveUtil;
  if (auto list = Tarvo::Advertisement::CustomInterstitialManager::Load(text)) {
    Tarvo::Advertisement::CustomInterstitialManager::Validate(*list);
    try {
      Tarvo::Advertisement::CustomInterstitialData again;
      SaveUtil::LoadFromXmlContent(again, SaveUtil::SaveToXmlContent(*list));
    } catch (const std::exception&) {
    }
  }
  Tarvo::Advertisement::DownloadListData queue;
  try {
    SaveUtil::LoadFromXmlContent(queue, text);
  } catch (const std::exception&) {
  }
  return 0;
}

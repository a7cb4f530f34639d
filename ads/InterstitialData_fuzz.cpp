// The mediation configuration arrives from the network: any bytes must load or
// throw, never crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "ads/InterstitialData.h"
#include "io/SaveUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tarvo::Advertisement::InterstitialData config;
  try {
    Tarvo::Framework::IO::SaveUtil::LoadFromXmlContent(config, std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
  }
  return 0;
}

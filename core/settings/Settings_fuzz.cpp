// Stored user settings come from the player's device: any bytes, read as the
// XML form (the way the root reads a damaged entry) and as the binary form.
// Errors are expected; crashes, hangs and runaway allocations are not.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "core/settings/Settings.h"
#include "engine/core/Log.h"
#include "io/SaveUtil.h"
#include "io/XmlDocument.h"
#include "io/XmlLoadStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Tarvo::Framework;
  Engine::Log::SetEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Settings xml;
  xml.SetDefault();
  IO::XmlDocument document;
  try {
    document.LoadXml(text);
  } catch (const std::exception&) {
  }
  if (IO::IXmlElement* root = document.Item("Root")) {
    try {
      IO::XmlLoadStream stream(document);
      xml.Load(*root, stream);
    } catch (const std::exception&) {
    }
  }
  xml.ValidateKeys();
  Settings binary;
  try {
    IO::SaveUtil::LoadFromBinaryContent(IO::SaveUtil::Bytes(data, data + size), binary);
  } catch (const std::exception&) {
  }
  return 0;
}

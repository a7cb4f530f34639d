// Outside text that the helpers of this folder parse: compressed text, gzip web
// answers, colour text, the '|' array form and e-mail addresses. None may crash;
// malformed input is a FormatException or an out-of-range error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/colors/ColorUtil.h"
#include "base/helpers/ArrayUtil.h"
#include "base/helpers/Utility.h"
#include "engine/core/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Engine::Bytes bytes(data, data + size);
  try {
    (void)Tarvo::Framework::Utility::DecompressString(text);
  } catch (const Engine::FormatException&) {
  }
  try {
    (void)Tarvo::Framework::Utility::GetText(text, bytes);
  } catch (const Engine::FormatException&) {
  }
  try {
    (void)Tarvo::Framework::ColorUtil::HexToColor(text);
  } catch (const Engine::Exception&) {
  }
  (void)Tarvo::Framework::ArrayUtil::Deserialize(text);
  (void)Tarvo::Framework::ArrayUtil::Reverse(text);
  (void)Tarvo::Framework::Utility::IsEmailValid(text);
  return 0;
}

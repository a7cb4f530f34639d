// libFuzzer entry for the XML parser: any input must parse or fail with a
// position inside the input, and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/XmlParser.h"

namespace {

class Checker : public Engine::XmlHandler {
 public:
  int depth = 0;
  void StartElement(std::string_view name, std::span<const Engine::XmlAttribute> attributes) override {
    if (name.empty()) std::abort();
    for (const auto& a : attributes) {
      if (a.name.empty()) std::abort();
    }
    ++depth;
  }
  void EndElement(std::string_view name) override {
    if (--depth < 0 || name.empty()) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Checker checker;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::XmlParseResult result = Engine::XmlParser::Parse(text, checker);
  if (result.ok && checker.depth != 0) std::abort();
  if (!result.ok && (result.offset > size || result.line < 1 || result.column < 1 || result.message.empty())) std::abort();
  return 0;
}

// Fuzz target: rich text from anywhere (downloaded notices, saved names) through the
// tag parser, line breaking and best fit must never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/TextGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto font = Engine::UI::Font::Default();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::UI::TextSettings settings;
  settings.font = font;
  settings.width = 120;
  settings.height = 60;
  settings.bestFit = size % 2 == 0;
  settings.minSize = 8;
  settings.maxSize = 24;
  Engine::UI::TextGenerator::Layout(text, settings);
  Engine::UI::TextGenerator::StripTags(text);
  return 0;
}

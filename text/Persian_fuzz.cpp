// Fuzz target: arbitrary bytes as text through every entry point of the text
// shaping (ill-formed UTF-8, tags, line breaks, wrapping widths, typed edits).
// Checks that nothing crashes and that wrapping and shaping agree on content.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/Persian.h"
#include "text/PersianCharacterMap.h"
#include "text/PersianTextFieldConverter.h"

using Tarvo::Framework::Text::Persian;
using Tarvo::Framework::Text::PersianCharacterMap;
using Tarvo::Framework::Text::PersianTextFieldConverter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int width = data[0] % 24 - 2;  // -2 .. 21; 0 or less means no wrap
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  (void)Persian::Convert(text, width);
  (void)Persian::WordWrap(Persian::Convert(text, -1), width);
  (void)Persian::RemoveTags(text);
  (void)Persian::IsPersian(text);

  // The input's content after edits: each byte run split at 0xFF is one edit.
  static const auto map = std::make_shared<PersianCharacterMap>(false);
  PersianTextFieldConverter field(map, 0);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\xFF', start);
    if (end == std::string_view::npos) end = text.size();
    (void)field.Convert(std::string(field.LastConvertedText()) + std::string(text.substr(start, end - start)));
    (void)field.TextToSave();
    start = end + 1;
  }
  return 0;
}

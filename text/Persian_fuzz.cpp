// Fuzz target: arbitrary bytes as text through every entry point of the text
// shaping (ill-formed UTF-8, tags, line breaks, wrapping widths, typed edits).
// Checks that nothing crashes, and that wrapping (before or after shaping)
// only moves what is on the lines, taking out white space and putting in
// line breaks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/Persian.h"
#include "text/PersianCharacterMap.h"
#include "text/PersianTextFieldConverter.h"
#include "text/Utf.h"

using Tarvo::Framework::Text::Persian;
using Tarvo::Framework::Text::PersianCharacterMap;
using Tarvo::Framework::Text::PersianTextFieldConverter;
namespace Utf = Tarvo::Framework::Text::Utf;

namespace {

// The code units of the text, sorted, without the white space that wrapping
// may take out or put in (wrapping reorders the lines, not what is on them).
std::u16string ContentOf(std::string_view utf8) {
  std::u16string kept;
  for (char16_t c : Utf::ToUtf16(utf8)) {
    const bool white = (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 ||
                       c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
                       c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
    if (!white) kept += c;
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int width = data[0] % 24 - 2;  // -2 .. 21; 0 or less means no wrap
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string shaped = Persian::Convert(text, -1);
  if (ContentOf(Persian::Convert(text, width)) != ContentOf(shaped)) __builtin_trap();
  if (ContentOf(Persian::WordWrap(shaped, width)) != ContentOf(shaped)) __builtin_trap();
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

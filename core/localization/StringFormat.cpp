/*
 * Expands a composite format in one left-to-right pass over its characters. Literal text is
 * copied, and an item is cut at its first colon into an argument index and a numeric format.
 * StringFormat then takes the argument's ready text or has NumericFormat make a new one from its
 * number.
 */
#include "core/localization/StringFormat.h"

#include <charconv>
#include <vector>

#include "core/localization/NumericFormat.h"

namespace Tarvo::Framework {

FormatArg::FormatArg(float value) : text(NumericFormat::Format(value, "")), number(value) {}

std::string StringFormat(std::string_view format, std::initializer_list<FormatArg> args) {
  const std::vector<const FormatArg*> list = [&] {
    std::vector<const FormatArg*> v;
    for (const FormatArg& a : args) v.push_back(&a);
    return v;
  }();
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are taken before items, so with 37 "{{{0}}}" reads as "{", item 0 and "}",
    // giving "{37}".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const std::size_t close = format.find('}', i);
    if (close == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    const std::string_view item = format.substr(i + 1, close - i - 1);
    const std::size_t colon = item.find(':');
    const std::string_view indexText = item.substr(0, colon);
    int index = -1;
    const auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The index must fill the whole text before the colon: "{1x}" or "{ 1}" is copied unchanged.
    if (parsed.ec != std::errc() || parsed.ptr != indexText.data() + indexText.size() || index < 0 ||
        index >= static_cast<int>(list.size())) {
      out.append(format.substr(i, close - i + 1));
      i = close;
      continue;
    }
    const FormatArg& arg = *list[static_cast<std::size_t>(index)];
    if (colon != std::string_view::npos && arg.number) {
      out += NumericFormat::Format(static_cast<float>(*arg.number), item.substr(colon + 1));
    } else {
      out += arg.text;
    }
    i = close;
  }
  return out;
}

}  // namespace Tarvo::Framework

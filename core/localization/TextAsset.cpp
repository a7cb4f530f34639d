/*
 * Reads line-based text without copying it: ForEachLine walks the buffer and hands each usable
 * line to a callback, SplitTabs cuts a line into fields, and Unescape builds a new string from a
 * value. Lines and fields are views into the caller's text, which must outlive them.
 */
#include "core/localization/TextAsset.h"

namespace Tarvo::Framework::detail {

int ForEachLine(std::string_view text, const std::function<bool(int, std::string_view)>& readLine, int& firstRefused) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  int refused = 0;
  firstRefused = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Skipped lines count too, so the numbers match the text as written.
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!readLine(lineNumber, line) && refused++ == 0) firstRefused = lineNumber;
  }
  return refused;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t tab = line.find('\t');
    // An empty line gives one empty field, and "a" followed by a TAB gives "a" and an empty one.
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A lone backslash at the end is kept.
    if (c != '\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const char next = text[++i];
    switch (next) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: out += '\\'; out += next; break;  // unknown escapes stay as written
    }
  }
  return out;
}

}  // namespace Tarvo::Framework::detail

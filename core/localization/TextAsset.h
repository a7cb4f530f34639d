// The line form shared by this folder's text assets (text dictionaries, the
// localization store, the plug-in settings): UTF-8 with an optional byte-order
// mark, LF or CRLF line ends, "#" comment lines and blank lines skipped, fields
// split by TAB, and "\n", "\t", "\\" escapes in values.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::Framework::detail {

// Calls readLine(lineNumber, line) for every line that is neither blank nor a
// comment; readLine returns false for a line it cannot use. Returns how many
// lines were refused, and sets firstRefused to the first one's number.
int ForEachLine(std::string_view text, const std::function<bool(int, std::string_view)>& readLine, int& firstRefused);
std::vector<std::string_view> SplitTabs(std::string_view line);
std::string Unescape(std::string_view text);

}  // namespace Tarvo::Framework::detail

// A line of an animation component's call trace ("A weight 0.5"): words and
// numbers joined by blanks, numbers in the shortest invariant form. Built only
// while a trace sink is set.
#pragma once

#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace Engine::detail {

inline void TraceAppend(std::ostringstream& out, std::string_view word) { out << word; }
inline void TraceAppend(std::ostringstream& out, const std::string& word) { out << word; }
inline void TraceAppend(std::ostringstream& out, const char* word) { out << word; }
template <class N>
inline void TraceAppend(std::ostringstream& out, N number) {
  out << number;
}

template <class... Parts>
std::string TraceLine(const Parts&... parts) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  bool first = true;
  ((out << (first ? "" : " "), TraceAppend(out, parts), first = false), ...);
  return out.str();
}

}  // namespace Engine::detail

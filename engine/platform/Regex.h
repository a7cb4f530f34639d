// Regular expressions over PCRE2 in UTF mode, with the .NET meaning the stored
// patterns were written for: \w is a letter, decimal digit, non-spacing mark or
// connector (\b, \B use it), \d a decimal digit, '$' also before a final line
// feed. A bad pattern throws ArgumentException; text that is not UTF-8 matches
// nothing. Offsets are bytes. Copies share the compiled pattern (thread-safe).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RegexMatch {
  std::size_t index = 0;   // byte offset of the match
  std::size_t length = 0;  // in bytes
  std::string value;
  std::vector<std::optional<std::string>> groups;  // 1..n; nullopt for a group that did not take part
};

class Regex {
 public:
  struct Options {
    bool ignoreCase = false;
    bool multiline = false;  // '^' and '$' at every line
  };

  explicit Regex(std::string_view pattern);
  Regex(std::string_view pattern, Options options);

  bool IsMatch(std::string_view text) const;
  std::optional<RegexMatch> Match(std::string_view text, std::size_t start = 0) const;
  std::vector<RegexMatch> Matches(std::string_view text) const;
  // Replaces every match. In the replacement, $0 to $99 and ${n} are groups,
  // $& the whole match, $$ a '$'; any other '$' stays as it is.
  std::string Replace(std::string_view text, std::string_view replacement) const;

  const std::string& Pattern() const { return pattern_; }

 private:
  struct Code;
  std::string pattern_;
  std::shared_ptr<Code> code_;
};

}  // namespace Engine

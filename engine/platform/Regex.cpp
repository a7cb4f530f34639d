#define PCRE2_CODE_UNIT_WIDTH 8
#include "engine/platform/Regex.h"

#include <pcre2.h>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

// .NET's \w: letters, decimal digits, non-spacing marks and connectors.
constexpr std::string_view kWordItems = "\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}";

// Rewrites \w, \W, \b and \B to the .NET meaning; everything else is kept.
std::string Translate(std::string_view pattern) {
  const std::string word = "[" + std::string(kWordItems) + "]";
  const std::string notWord = "[^" + std::string(kWordItems) + "]";
  std::string out;
  out.reserve(pattern.size() + 32);
  bool inClass = false;
  bool quoted = false;  // inside \Q...\E
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (quoted) {
      if (c == '\\' && i + 1 < pattern.size() && pattern[i + 1] == 'E') quoted = false;
      out.push_back(c);
      continue;
    }
    if (c == '\\' && i + 1 < pattern.size()) {
      char e = pattern[++i];
      if (e == 'Q') {
        quoted = true;
      } else if (e == 'w') {
        out += inClass ? std::string(kWordItems) : word;
        continue;
      } else if (e == 'W' && !inClass) {
        out += notWord;
        continue;
      } else if (e == 'b' && !inClass) {
        out += "(?:(?<=" + word + ")(?!" + word + ")|(?<!" + word + ")(?=" + word + "))";
        continue;
      } else if (e == 'B' && !inClass) {
        out += "(?:(?<=" + word + ")(?=" + word + ")|(?<!" + word + ")(?!" + word + "))";
        continue;
      }
      out.push_back('\\');
      out.push_back(e);
      continue;
    }
    if (!inClass && c == '[') {
      inClass = true;
      out.push_back(c);
      // A ']' right after '[' or '[^' is a literal.
      if (i + 1 < pattern.size() && pattern[i + 1] == '^') out.push_back(pattern[++i]);
      if (i + 1 < pattern.size() && pattern[i + 1] == ']') out.push_back(pattern[++i]);
      continue;
    }
    if (inClass && c == '[' && i + 1 < pattern.size() && pattern[i + 1] == ':') {
      std::size_t close = pattern.find(":]", i + 2);
      if (close != std::string_view::npos) {
        out.append(pattern.substr(i, close + 2 - i));
        i = close + 1;
        continue;
      }
    }
    if (inClass && c == ']') inClass = false;
    out.push_back(c);
  }
  return out;
}

std::size_t NextCharacter(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

struct Regex::Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }
};

Regex::Regex(std::string_view pattern) : Regex(pattern, Options{}) {}

Regex::Regex(std::string_view pattern, Options options) : pattern_(pattern), code_(std::make_shared<Code>()) {
  std::string translated = Translate(pattern);
  std::uint32_t flags = PCRE2_UTF | PCRE2_UCP;
  if (options.ignoreCase) flags |= PCRE2_CASELESS;
  if (options.multiline) flags |= PCRE2_MULTILINE;
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), flags, &error,
                              &offset, nullptr);
  if (code_->code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw ArgumentException("Invalid pattern '" + pattern_ + "': " + reinterpret_cast<const char*>(message));
  }
  pcre2_jit_compile(code_->code, PCRE2_JIT_COMPLETE);  // optional speed-up; the interpreter is the fallback
}

std::optional<RegexMatch> Regex::Match(std::string_view text, std::size_t start) const {
  if (start > text.size()) return std::nullopt;
  std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
      pcre2_match_data_create_from_pattern(code_->code, nullptr), pcre2_match_data_free);
  int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, data.get(),
                       nullptr);
  if (rc <= 0) return std::nullopt;  // no match, bad UTF-8 or a resource limit
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  std::uint32_t pairs = pcre2_get_ovector_count(data.get());
  RegexMatch match;
  match.index = ovector[0];
  match.length = ovector[1] - ovector[0];
  match.value = std::string(text.substr(match.index, match.length));
  std::uint32_t groups = 0;
  pcre2_pattern_info(code_->code, PCRE2_INFO_CAPTURECOUNT, &groups);
  for (std::uint32_t g = 1; g <= groups; ++g) {
    if (g >= pairs || static_cast<int>(g) >= rc || ovector[2 * g] == PCRE2_UNSET) {
      match.groups.emplace_back(std::nullopt);
    } else {
      match.groups.emplace_back(std::string(text.substr(ovector[2 * g], ovector[2 * g + 1] - ovector[2 * g])));
    }
  }
  return match;
}

bool Regex::IsMatch(std::string_view text) const { return Match(text).has_value(); }

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
  std::vector<RegexMatch> matches;
  std::size_t at = 0;
  while (at <= text.size()) {
    auto match = Match(text, at);
    if (!match) break;
    // An empty match moves on by one character so the walk always ends.
    at = match->length == 0 ? NextCharacter(text, match->index) : match->index + match->length;
    matches.push_back(std::move(*match));
  }
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  std::string out;
  std::size_t copied = 0;
  for (const RegexMatch& match : Matches(text)) {
    out.append(text.substr(copied, match.index - copied));
    auto group = [&](std::size_t n) -> std::string_view {
      if (n == 0) return match.value;
      if (n <= match.groups.size() && match.groups[n - 1]) return *match.groups[n - 1];
      return {};
    };
    for (std::size_t i = 0; i < replacement.size(); ++i) {
      char c = replacement[i];
      if (c != '$' || i + 1 >= replacement.size()) {
        out.push_back(c);
        continue;
      }
      char next = replacement[i + 1];
      if (next == '$') {
        out.push_back('$');
        ++i;
      } else if (next == '&') {
        out.append(match.value);
        ++i;
      } else if (next >= '0' && next <= '9') {
        std::size_t n = static_cast<std::size_t>(next - '0');
        ++i;
        if (i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9' &&
            n * 10 + static_cast<std::size_t>(replacement[i + 1] - '0') <= match.groups.size()) {
          n = n * 10 + static_cast<std::size_t>(replacement[++i] - '0');
        }
        if (n > match.groups.size()) {
          out.push_back('$');
          out.push_back(next);
        } else {
          out.append(group(n));
        }
      } else if (next == '{') {
        std::size_t close = replacement.find('}', i + 2);
        std::string_view digits = close == std::string_view::npos ? std::string_view() : replacement.substr(i + 2, close - i - 2);
        bool numeric = !digits.empty() && digits.size() <= 3 &&
                       digits.find_first_not_of("0123456789") == std::string_view::npos;
        std::size_t n = numeric ? std::stoul(std::string(digits)) : 0;
        if (numeric && n <= match.groups.size()) {
          out.append(group(n));
          i = close;
        } else {
          out.push_back('$');
        }
      } else {
        out.push_back('$');
      }
    }
    copied = match.index + match.length;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace Engine

/*
 * Converts language values to text and back through one name table, whose positions are the
 * enumeration's values, so the two must keep the same order.
 */
#include "core/localization/Language.h"

#include <array>

#include "io/NumberText.h"

namespace Tarvo::Framework {

namespace {
// By value: the enumeration's names.
constexpr std::array<std::string_view, 14> kNames = {
    "English", "Persian", "French", "German",  "Japanese",           "Greek",               "Russian",
    "Italian", "Polish",  "Korean", "Chinese_Simplified", "Chinese_Traditional", "Arabic", "Hindi",
};
}  // namespace

std::string ToString(LocalizationLanguage language) {
  const int v = static_cast<int>(language);
  // A value without a name becomes its number: 99 gives "99", which ParseLanguage reads back.
  if (v >= 0 && v < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<std::size_t>(v)]);
  return std::to_string(v);
}

std::optional<LocalizationLanguage> ParseLanguage(std::string_view text) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == text) return static_cast<LocalizationLanguage>(i);
  }
  // Reached only when no name matched; the number is not limited to the listed values.
  const std::optional<std::int32_t> v = IO::NumberText::TryParse<std::int32_t>(text);
  if (v) return static_cast<LocalizationLanguage>(*v);
  return std::nullopt;
}

}  // namespace Tarvo::Framework

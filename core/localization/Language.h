// The languages the localization can select (Localization::Language), stored
// as their integer values in the user settings and in "SAVEDLNG".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tarvo::Framework {

enum class LocalizationLanguage : int {
  English = 0,
  Persian = 1,
  French = 2,
  German = 3,
  Japanese = 4,
  Greek = 5,
  Russian = 6,
  Italian = 7,
  Polish = 8,
  Korean = 9,
  Chinese_Simplified = 10,
  Chinese_Traditional = 11,
  Arabic = 12,
  Hindi = 13,
};

// The enumeration name ("Persian"); the number as text for a value outside the list.
std::string ToString(LocalizationLanguage language);
// A name (exact) or a decimal number; nullopt otherwise.
std::optional<LocalizationLanguage> ParseLanguage(std::string_view text);

}  // namespace Tarvo::Framework

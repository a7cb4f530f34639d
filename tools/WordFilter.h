// Turns the installed Persian word lists into the game's words (the rules and
// their counts are in tools/README.md):
//   valid guesses  the union of the lists, normalised as Keyboard::Convert
//                  reads letters; a word with any character that is no letter
//                  (ZWNJ, diacritics, tatweel, teh marbuta, spaces, bare hamza,
//                  digits, Latin) is dropped; 4 to 6 letters
//   hidden words   valid words of the general list (fa-generic) that are not a
//                  listed general word plus a clitic or plural suffix, and that
//                  the lists inflect as a common noun, adjective or verb
//                  (proper nouns take no plural); difficulty from letter rarity
//                  and list membership
// Words are keyed by their ordinary spelling: one base letter per letter.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/round/PersianChar.h"

namespace WordFilter {

enum List : unsigned {
  Common = 1,      // aspell-fa fa-common (and myspell-fa, the same words)
  Generic = 2,     // aspell-fa fa-generic: the general list
  Scientific = 4,  // aspell-fa fa-scientific
};

struct Sources {
  std::vector<std::string> Myspell;
  std::vector<std::string> Common;
  std::vector<std::string> Generic;
  std::vector<std::string> Scientific;
};

struct Entry {
  std::string Word;    // ordinary spelling, one base letter per letter
  std::string Source;  // as the list spells it (the general list's spelling first)
  int Length = 0;      // letters
  unsigned Lists = 0;  // List bits
  bool Hidden = false;
  std::uint8_t Difficulty = 0;
};

struct WordCounts {
  std::array<int, 7> Valid{};        // by length
  std::array<int, 7> Candidates{};   // general-list words of that length
  std::array<int, 7> Inflected{};    // dropped: a general word plus a suffix
  std::array<int, 7> Uninflected{};  // dropped: never takes a plural, comparative or verb ending
  std::array<int, 7> Hidden{};
};

struct Result {
  std::vector<Entry> Entries;  // sorted by Word
  WordCounts Counts;
};

inline constexpr int kMinLength = 4;
inline constexpr int kMaxLength = 6;

// The letters of a word, or nullopt when a character is no letter.
std::optional<std::vector<PersianChar>> Letters(std::string_view word);
// One base letter (U+0627 ... U+06CC) per letter.
std::string OrdinarySpelling(const std::vector<PersianChar>& letters);
// One isolated form per letter: how the dictionaries spell a word.
std::string DictionarySpelling(const std::vector<PersianChar>& letters);

Result Build(const Sources& sources);

}  // namespace WordFilter

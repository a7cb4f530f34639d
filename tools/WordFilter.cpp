#include "tools/WordFilter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <utility>

#include "game/round/Keyboard.h"
#include "text/Utf.h"

namespace WordFilter {

namespace {

// The ordinary (base) letter of each PersianChar, by value; index 0 is None.
constexpr char16_t kBaseLetter[kPersianCharCount] = {
    0,       //
    0x0627,  // Alef
    0x0628,  // Beh
    0x067E,  // Peh
    0x062A,  // Teh
    0x062B,  // Theh
    0x062C,  // Jeem
    0x0686,  // Cheh
    0x062D,  // Hah
    0x062E,  // Khah
    0x062F,  // Dal
    0x0630,  // Thal
    0x0631,  // Reh
    0x0632,  // Zain
    0x0698,  // Jeh
    0x0633,  // Seen
    0x0634,  // Sheen
    0x0635,  // Sad
    0x0636,  // Dad
    0x0637,  // Tah
    0x0638,  // Zah
    0x0639,  // Ain
    0x063A,  // Ghain
    0x0641,  // Feh
    0x0642,  // Qaf
    0x06A9,  // Kaf (Persian)
    0x06AF,  // Gaf
    0x0644,  // Lam
    0x0645,  // Meem
    0x0646,  // Noon
    0x0648,  // Waw
    0x0647,  // Heh
    0x06CC,  // Yeh (Persian)
};

// Endings that make an inflected form of a listed word: plurals, the
// indefinite and adjective ye, possessive and personal clitics, comparatives.
constexpr const char* kInflections[] = {
    "\u0647\u0627",              // ها   plural
    "\u0647\u0627\u06CC",        // های
    "\u0647\u0627\u06CC\u06CC",  // هایی
    "\u0627\u0646",              // ان   plural
    "\u0627\u062A",              // ات   plural
    "\u06CC\u0646",              // ین   plural
    "\u06AF\u0627\u0646",        // گان  plural
    "\u06CC",                    // ی    indefinite, adjective, you
    "\u06CC\u06CC",              // یی
    "\u0627\u06CC",              // ای
    "\u0645",                    // م    my, I am
    "\u062A",                    // ت    your
    "\u0634",                    // ش    his, her
    "\u0645\u0627\u0646",        // مان
    "\u062A\u0627\u0646",        // تان
    "\u0634\u0627\u0646",        // شان
    "\u0627\u0645",              // ام
    "\u0627\u0634",              // اش
    "\u0627\u06CC\u0645",        // ایم
    "\u0627\u06CC\u062F",        // اید
    "\u0627\u0646\u062F",        // اند
    "\u06CC\u0645",              // یم
    "\u06CC\u062F",              // ید
    "\u0646\u062F",              // ند
    "\u062A\u0631",              // تر   comparative
    "\u062A\u0631\u06CC\u0646",  // ترین
};

// Endings a common noun, adjective or verb takes in the full lists and a
// proper noun does not: plurals, the comparative, verb persons.
constexpr const char* kCommonWordEndings[] = {
    "\u0647\u0627",        // ها
    "\u0647\u0627\u06CC",  // های
    "\u0627\u0646",        // ان
    "\u0627\u062A",        // ات
    "\u062A\u0631",        // تر
    "\u0646\u062F",        // ند
    "\u06CC\u0645",        // یم
};

constexpr const char* kZwnj = "\u200C";

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && std::string_view(s).substr(s.size() - end.size()) == end;
}

int LetterCount(const std::string& ordinary) { return static_cast<int>(ordinary.size() / 2); }

bool IsInflected(const std::string& word, const std::unordered_set<std::string>& generic) {
  for (const char* suffix : kInflections) {
    const std::string_view end(suffix);
    if (!EndsWith(word, end)) continue;
    const std::string stem = word.substr(0, word.size() - end.size());
    if (LetterCount(stem) >= 2 && generic.count(stem)) return true;
  }
  return false;
}

bool TakesCommonEndings(const std::string& spelling, const std::unordered_set<std::string>& all) {
  for (const char* ending : kCommonWordEndings) {
    if (all.count(spelling + ending) || all.count(spelling + kZwnj + ending)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<PersianChar>> Letters(std::string_view word) {
  std::vector<PersianChar> letters = Keyboard::ConvertText(word);
  if (letters.empty()) return std::nullopt;
  for (PersianChar c : letters) {
    if (!IsLetter(c)) return std::nullopt;
  }
  return letters;
}

std::string OrdinarySpelling(const std::vector<PersianChar>& letters) {
  std::u16string units;
  for (PersianChar c : letters) {
    if (IsLetter(c)) units += kBaseLetter[static_cast<int>(c)];
  }
  return Tarvo::Framework::Text::Utf::ToUtf8(units);
}

std::string DictionarySpelling(const std::vector<PersianChar>& letters) {
  std::string text;
  for (PersianChar c : letters) text += Keyboard::IsolatedForm(c);
  return text;
}

Result Build(const Sources& sources) {
  std::unordered_set<std::string> all;
  std::unordered_set<std::string> generic;  // ordinary spellings of every general word
  std::map<std::string, Entry> entries;

  const std::pair<const std::vector<std::string>*, unsigned> lists[] = {
      {&sources.Generic, Generic}, {&sources.Common, Common}, {&sources.Myspell, Common},
      {&sources.Scientific, Scientific}};
  for (const auto& [words, bit] : lists) {
    for (const std::string& raw : *words) {
      all.insert(raw);
      std::optional<std::vector<PersianChar>> letters = Letters(raw);
      if (!letters) continue;
      std::string key = OrdinarySpelling(*letters);
      if (bit == Generic) generic.insert(key);
      const int length = static_cast<int>(letters->size());
      if (length < kMinLength || length > kMaxLength) continue;
      Entry& entry = entries[key];
      if (entry.Word.empty()) {
        entry.Word = std::move(key);
        entry.Source = raw;
        entry.Length = length;
      }
      entry.Lists |= bit;
    }
  }

  Result result;
  std::array<long, kPersianCharCount> letterCounts{};
  long letterTotal = 0;
  for (auto& [key, entry] : entries) {
    ++result.Counts.Valid[static_cast<std::size_t>(entry.Length)];
    const std::vector<PersianChar> letters = *Letters(entry.Word);
    for (PersianChar c : letters) {
      ++letterCounts[static_cast<std::size_t>(c)];
      ++letterTotal;
    }
    if (!(entry.Lists & Generic)) continue;
    ++result.Counts.Candidates[static_cast<std::size_t>(entry.Length)];
    if (IsInflected(entry.Word, generic)) {
      ++result.Counts.Inflected[static_cast<std::size_t>(entry.Length)];
    } else if (!TakesCommonEndings(entry.Source, all)) {
      ++result.Counts.Uninflected[static_cast<std::size_t>(entry.Length)];
    } else {
      entry.Hidden = true;
      ++result.Counts.Hidden[static_cast<std::size_t>(entry.Length)];
    }
  }

  // Difficulty: the quarter of its length's hidden words by mean letter
  // rarity (0 the most common letters), one more for a scientific term and
  // one more for a word the main list lacks.
  auto rarity = [&](const Entry& entry) {
    double sum = 0;
    const std::vector<PersianChar> letters = *Letters(entry.Word);
    for (PersianChar c : letters) {
      const double p = static_cast<double>(letterCounts[static_cast<std::size_t>(c)]) / static_cast<double>(letterTotal);
      sum -= std::log(p);
    }
    return sum / static_cast<double>(letters.size());
  };
  for (int length = kMinLength; length <= kMaxLength; ++length) {
    std::vector<std::pair<double, Entry*>> ranked;
    for (auto& [key, entry] : entries) {
      if (entry.Hidden && entry.Length == length) ranked.emplace_back(rarity(entry), &entry);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t r = 0; r < ranked.size(); ++r) {
      Entry& entry = *ranked[r].second;
      int difficulty = static_cast<int>(4 * r / ranked.size());
      if (entry.Lists & Scientific) ++difficulty;
      if (!(entry.Lists & Common)) ++difficulty;
      entry.Difficulty = static_cast<std::uint8_t>(difficulty);
    }
  }

  result.Entries.reserve(entries.size());
  for (auto& [key, entry] : entries) result.Entries.push_back(std::move(entry));
  return result;
}

}  // namespace WordFilter

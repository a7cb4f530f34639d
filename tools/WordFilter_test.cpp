#include "tools/WordFilter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/round/Keyboard.h"

namespace {

using WordFilter::Entry;

std::map<std::string, Entry> ByWord(const WordFilter::Result& result) {
  std::map<std::string, Entry> entries;
  for (const Entry& e : result.Entries) entries[e.Word] = e;
  return entries;
}

TEST(WordFilter, OrdinarySpellingIsOneBaseLetterEachAndConvertsBack) {
  for (int i = 1; i <= 32; ++i) {
    const std::vector<PersianChar> letter{static_cast<PersianChar>(i)};
    const std::string ordinary = WordFilter::OrdinarySpelling(letter);
    EXPECT_EQ(Keyboard::ConvertText(ordinary), letter) << i;
    EXPECT_EQ(Keyboard::ConvertText(WordFilter::DictionarySpelling(letter)), letter) << i;
  }
}

TEST(WordFilter, VariantsFoldAndWordsWithNonLettersAreDropped) {
  WordFilter::Sources sources;
  sources.Common = {
      "\u0643\u062A\u0627\u0628",        // Arabic kaf: كتاب
      "\u0622\u0628\u0627\u062F",        // madda: آباد
      "\u0633\u0627\u0626\u0644",        // yeh with hamza: سائل
      "\u0645\u064A\u0632\u0647",        // Arabic yeh: ميزه
      "\u0645\u06CC\u200C\u0631\u0648",  // ZWNJ
      "\u0645\u064E\u0631\u062F",        // fatha
      "\u0645\u0640\u0631\u062F",        // tatweel
      "\u0645\u0631\u062F\u0629",        // teh marbuta
      "\u062C\u0632\u0621\u06CC",        // bare hamza
      "\u0645\u0631 \u062F",             // space
      "\u0645\u06312",                   // digit
      "\u0645\u0631\u062F",              // three letters: too short
  };
  const WordFilter::Result result = WordFilter::Build(sources);
  const auto entries = ByWord(result);
  EXPECT_EQ(result.Entries.size(), 4u);
  EXPECT_EQ(result.Counts.Valid[4], 4);
  EXPECT_TRUE(entries.count("\u06A9\u062A\u0627\u0628"));  // کتاب
  EXPECT_TRUE(entries.count("\u0627\u0628\u0627\u062F"));  // اباد
  EXPECT_TRUE(entries.count("\u0633\u0627\u06CC\u0644"));  // سایل
  EXPECT_TRUE(entries.count("\u0645\u06CC\u0632\u0647"));  // میزه
  EXPECT_EQ(entries.at("\u0627\u0628\u0627\u062F").Source, "\u0622\u0628\u0627\u062F");
}

TEST(WordFilter, HiddenWordsAreCommonGeneralWordsWithDifficulty) {
  const std::string kitab = "\u06A9\u062A\u0627\u0628";     // کتاب  book
  const std::string kitabam = kitab + "\u0645";             // کتابم  my book: inflected
  const std::string sarv = "\u0633\u0631\u0648\u0631";      // سرور  takes a plural
  const std::string name = "\u0628\u0648\u0634\u0647\u0631";  // بوشهر  never takes a plural
  const std::string zolf = "\u0638\u0644\u0641\u0642";      // ظلفق  rare letters
  WordFilter::Sources sources;
  sources.Generic = {kitab, kitabam, sarv, name, zolf};
  sources.Common = {kitab, kitab + "\u0647\u0627", kitabam, sarv, sarv + "\u200C\u0647\u0627", name, name + "\u0645"};
  sources.Scientific = {zolf};
  sources.Myspell = {zolf + "\u0647\u0627"};
  const WordFilter::Result result = WordFilter::Build(sources);
  const auto entries = ByWord(result);
  EXPECT_TRUE(entries.at(kitab).Hidden);
  EXPECT_TRUE(entries.at(sarv).Hidden);
  EXPECT_FALSE(entries.at(kitabam).Hidden);
  EXPECT_FALSE(entries.at(name).Hidden);
  EXPECT_TRUE(entries.at(zolf).Hidden);
  EXPECT_EQ(result.Counts.Candidates[5], 2);
  EXPECT_EQ(result.Counts.Inflected[5], 1);
  EXPECT_EQ(result.Counts.Uninflected[5], 1);
  EXPECT_EQ(result.Counts.Hidden[4], 3);
  // Rarer letters, a scientific term and a word the main list lacks are harder.
  EXPECT_LT(entries.at(kitab).Difficulty, entries.at(zolf).Difficulty);
  EXPECT_GE(entries.at(zolf).Difficulty, 4);
}

}  // namespace

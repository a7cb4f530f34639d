/*
 * Pins the letter table, the key lookup and the entry methods, mainly by comparing them with a
 * second copy of the table kept here as plain data. ExpectTheCopiedTable turns that copy into an
 * expected map from code unit to object, finding each property by its name, and then looks up
 * every possible code unit in the real map. The smaller tests show single rules by example, such
 * as shared keys, digit families, duplicate keys and replaced properties. Tests that need a map
 * build their own, so changed digits or added keys never leak into another test. A deliberate
 * change to the table has to be made in both copies.
 */
#include "text/PersianCharacterMap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "text/CharInfo.h"

namespace Tarvo::Framework::Text {
namespace {

using F = PersianCharacterForm;
using E = PersianCharacterMap::Entry;

// Returns the forms in the order of PersianCharacterForm, so that one array comparison covers all
// four.
std::array<char16_t, 4> FormsOf(const PersianCharacter& pc) {
  return {pc.InitialForm(), pc.MedialForm(), pc.FinalForm(), pc.IsolatedForm()};
}

// The whole letter table, copied from the table it is built to: property,
// forms (initial, medial, final, isolated), joins previous, joins next, keys.
struct TableRow {
  // Must spell the entry's name as in TARVO_PERSIAN_ENTRIES, because PropertyNamed looks it up as
  // text.
  const char* property;
  std::array<char16_t, 4> forms;
  bool joinsPrevious, joinsNext;
  // Holds just the keys, without the ending 0 that the table in the implementation uses.
  std::vector<char16_t> keys;
};

// The rows are built on the first call and shared afterwards. Their order matters as well as their
// content: ExpectTheCopiedTable recognises the digits by their position.
const std::vector<TableRow>& ExpectedTable() {
  static const std::vector<TableRow> kRows = {
      {"Alef", {0xFE8D, 0xFE8D, 0xFE8E, 0xFE8D}, true, false, {0xFE8E, 0xFE8D, 0x0627}},  // 1
      {"Beh", {0xFE91, 0xFE92, 0xFE90, 0xFE8F}, true, true, {0xFE91, 0xFE92, 0xFE90, 0xFE8F, 0x0628}},  // 2
      {"Peh", {0xFB58, 0xFB59, 0xFB57, 0xFB56}, true, true, {0xFB58, 0xFB59, 0xFB57, 0xFB56, 0x067E}},  // 3
      {"Teh", {0xFE97, 0xFE98, 0xFE96, 0xFE95}, true, true, {0xFE97, 0xFE98, 0xFE96, 0xFE95, 0x062A}},  // 4
      {"Theh", {0xFE9B, 0xFE9C, 0xFE9A, 0xFE99}, true, true, {0xFE9B, 0xFE9C, 0xFE9A, 0xFE99, 0x062B}},  // 5
      {"Jeem", {0xFE9F, 0xFEA0, 0xFE9E, 0xFE9D}, true, true, {0xFE9F, 0xFEA0, 0xFE9E, 0xFE9D, 0x062C}},  // 6
      {"Cheh", {0xFB7C, 0xFB7D, 0xFB7B, 0xFB7A}, true, true, {0xFB7C, 0xFB7D, 0xFB7B, 0xFB7A, 0x0686}},  // 7
      {"Hah", {0xFEA3, 0xFEA4, 0xFEA2, 0xFEA1}, true, true, {0xFEA3, 0xFEA4, 0xFEA2, 0xFEA1, 0x062D}},  // 8
      {"Khah", {0xFEA7, 0xFEA8, 0xFEA6, 0xFEA5}, true, true, {0xFEA7, 0xFEA8, 0xFEA6, 0xFEA5, 0x062E}},  // 9
      {"Dal", {0xFEA9, 0xFEA9, 0xFEAA, 0xFEA9}, true, false, {0xFEAA, 0xFEA9, 0x062F}},  // 10
      {"Thal", {0xFEAB, 0xFEAB, 0xFEAC, 0xFEAB}, true, false, {0xFEAC, 0xFEAB, 0x0630}},  // 11
      {"Reh", {0xFEAD, 0xFEAD, 0xFEAE, 0xFEAD}, true, false, {0xFEAE, 0xFEAD, 0x0631}},  // 12
      {"Zain", {0xFEAF, 0xFEAF, 0xFEB0, 0xFEAF}, true, false, {0xFEB0, 0xFEAF, 0x0632}},  // 13
      {"Jeh", {0xFB8A, 0xFB8A, 0xFB8B, 0xFB8A}, true, false, {0xFB8B, 0xFB8A, 0x0698}},  // 14
      {"Seen", {0xFEB3, 0xFEB4, 0xFEB2, 0xFEB1}, true, true, {0xFEB3, 0xFEB4, 0xFEB2, 0xFEB1, 0x0633}},  // 15
      {"Sheen", {0xFEB7, 0xFEB8, 0xFEB6, 0xFEB5}, true, true, {0xFEB7, 0xFEB8, 0xFEB6, 0xFEB5, 0x0634}},  // 16
      {"Sad", {0xFEBB, 0xFEBC, 0xFEBA, 0xFEB9}, true, true, {0xFEBB, 0xFEBC, 0xFEBA, 0xFEB9, 0x0635}},  // 17
      {"Dad", {0xFEBF, 0xFEC0, 0xFEBE, 0xFEBD}, true, true, {0xFEBF, 0xFEC0, 0xFEBE, 0xFEBD, 0x0636}},  // 18
      {"Tah", {0xFEC3, 0xFEC4, 0xFEC2, 0xFEC1}, true, true, {0xFEC3, 0xFEC4, 0xFEC2, 0xFEC1, 0x0637}},  // 19
      {"Zah", {0xFEC7, 0xFEC8, 0xFEC6, 0xFEC5}, true, true, {0xFEC7, 0xFEC8, 0xFEC6, 0xFEC5, 0x0638}},  // 20
      {"Ain", {0xFECB, 0xFECC, 0xFECA, 0xFEC9}, true, true, {0xFECB, 0xFECC, 0xFECA, 0xFEC9, 0x0639}},  // 21
      {"Ghain", {0xFECF, 0xFED0, 0xFECE, 0xFECD}, true, true, {0xFECF, 0xFED0, 0xFECE, 0xFECD, 0x063A}},  // 22
      {"Feh", {0xFED3, 0xFED4, 0xFED2, 0xFED1}, true, true, {0xFED3, 0xFED4, 0xFED2, 0xFED1, 0x0641}},  // 23
      {"Qaf", {0xFED7, 0xFED8, 0xFED6, 0xFED5}, true, true, {0xFED7, 0xFED8, 0xFED6, 0xFED5, 0x0642}},  // 24
      {"Kaf", {0xFEDB, 0xFEDC, 0xFEDA, 0xFED9}, true, true, {0xFEDB, 0xFEDC, 0xFEDA, 0xFED9, 0x06A9, 0x0643}},  // 25
      {"Gaf", {0xFB94, 0xFB95, 0xFB93, 0xFB92}, true, true, {0xFB94, 0xFB95, 0xFB93, 0xFB92, 0x06AF}},  // 26
      {"Lam", {0xFEDF, 0xFEE0, 0xFEDE, 0xFEDD}, true, true, {0xFEDF, 0xFEE0, 0xFEDE, 0xFEDD, 0x0644}},  // 27
      {"Meem", {0xFEE3, 0xFEE4, 0xFEE2, 0xFEE1}, true, true, {0xFEE3, 0xFEE4, 0xFEE2, 0xFEE1, 0x0645}},  // 28
      {"Noon", {0xFEE7, 0xFEE8, 0xFEE6, 0xFEE5}, true, true, {0xFEE7, 0xFEE8, 0xFEE6, 0xFEE5, 0x0646}},  // 29
      {"Waw", {0xFEED, 0xFEED, 0xFEEE, 0xFEED}, true, false, {0xFEEE, 0xFEED, 0x0648}},  // 30
      {"Heh", {0xFEEB, 0xFEEC, 0xFEEA, 0xFEE9}, true, true, {0xFEEB, 0xFEEC, 0xFEEA, 0xFEE9, 0x0647}},  // 31
      {"Yeh", {0xFBFE, 0xFBFF, 0xFBFD, 0xFBFC}, true, true, {0xFBFE, 0xFBFF, 0xFBFD, 0xFBFC, 0x0649, 0x064A, 0x06CC}},  // 32
      {"Zero", {0x0660, 0x0660, 0x0660, 0x0660}, false, false, {0x0030, 0x0660, 0x06F0}},  // 33
      {"One", {0x0661, 0x0661, 0x0661, 0x0661}, false, false, {0x0031, 0x0661, 0x06F1}},  // 34
      {"Two", {0x0662, 0x0662, 0x0662, 0x0662}, false, false, {0x0032, 0x0662, 0x06F2}},  // 35
      {"Three", {0x0663, 0x0663, 0x0663, 0x0663}, false, false, {0x0033, 0x0663, 0x06F3}},  // 36
      {"Four", {0x0664, 0x0664, 0x0664, 0x0664}, false, false, {0x0034, 0x0664, 0x06F4}},  // 37
      {"Five", {0x0665, 0x0665, 0x0665, 0x0665}, false, false, {0x0035, 0x0665, 0x06F5}},  // 38
      {"Six", {0x0666, 0x0666, 0x0666, 0x0666}, false, false, {0x0036, 0x0666, 0x06F6}},  // 39
      {"Seven", {0x0667, 0x0667, 0x0667, 0x0667}, false, false, {0x0037, 0x0667, 0x06F7}},  // 40
      {"Eight", {0x0668, 0x0668, 0x0668, 0x0668}, false, false, {0x0038, 0x0668, 0x06F8}},  // 41
      {"Nine", {0x0669, 0x0669, 0x0669, 0x0669}, false, false, {0x0039, 0x0669, 0x06F9}},  // 42
      {"Fathatan", {0x064B, 0x064B, 0x064B, 0x064B}, false, false, {0x064B}},  // 43
      {"Dammatan", {0x064C, 0x064C, 0x064C, 0x064C}, false, false, {0x064C}},  // 44
      {"Kasratan", {0x064D, 0x064D, 0x064D, 0x064D}, false, false, {0x064D}},  // 45
      {"Fatha", {0x064E, 0x064E, 0x064E, 0x064E}, false, false, {0x064E}},  // 46
      {"Damma", {0x064F, 0x064F, 0x064F, 0x064F}, false, false, {0x064F}},  // 47
      {"Kasra", {0x0650, 0x0650, 0x0650, 0x0650}, false, false, {0x0650}},  // 48
      {"Shadda", {0x0651, 0x0651, 0x0651, 0x0651}, false, false, {0x0651}},  // 49
      {"RialSign", {0xFDFC, 0xFDFC, 0xFDFC, 0xFDFC}, false, false, {0xFDFC}},  // 50
      {"Comma", {0x060C, 0x060C, 0x060C, 0x060C}, false, false, {0x060C}},  // 51
      {"Semicolon", {0x061B, 0x061B, 0x061B, 0x061B}, false, false, {0x061B}},  // 52
      {"AlefMadda", {0xFE81, 0xFE81, 0xFE82, 0xFE81}, true, false, {0xFE82, 0xFE81, 0x0622}},  // 53
      {"WawWithHamzaAbove", {0xFE85, 0xFE85, 0xFE86, 0xFE85}, true, false, {0xFE86, 0xFE85, 0x0624}},  // 54
      {"AlefWithHamzaAbove", {0xFE83, 0xFE83, 0xFE84, 0xFE83}, true, false, {0xFE84, 0xFE83, 0x0623}},  // 55
      {"AlefWithHamzaBelow", {0xFE87, 0xFE87, 0xFE88, 0xFE87}, true, false, {0xFE88, 0xFE87, 0x0625}},  // 56
      {"Hamza", {0xFE80, 0xFE80, 0xFE80, 0xFE80}, false, false, {0xFE80}},  // 57
      {"QuestionMark", {0x061F, 0x061F, 0x061F, 0x061F}, false, false, {0x061F, 0x003F}},  // 58
      {"Tatweel", {0x0640, 0x0640, 0x0640, 0x0640}, true, true, {0x0640}},  // 59
      {"LeftParenthesis", {0xFD3E, 0xFD3E, 0xFD3E, 0xFD3E}, false, false, {0xFD3E, 0x0029}},  // 60
      {"RightParenthesis", {0xFD3F, 0xFD3F, 0xFD3F, 0xFD3F}, false, false, {0xFD3F, 0x0028}},  // 61
      {"YehWithHamzaAbove", {0xFE8B, 0xFE8C, 0xFE8A, 0xFE89}, true, true, {0xFE8B, 0xFE8C, 0xFE8A, 0xFE89, 0x0626}},  // 62
      {"LigatureLam", {0xFEFB, 0xFEFB, 0xFEFC, 0xFEFB}, true, false, {0xFEFC, 0xFEFB}},  // 63
      {"LigatureAllah", {0xFDF2, 0xFDF2, 0xFDF2, 0xFDF2}, false, false, {0xFDF2}},  // 64
      {"ExclamationMark", {0x0021, 0x0021, 0x0021, 0x0021}, false, false, {0x0021}},  // 65
      {"Dot", {0x00B7, 0x00B7, 0x00B7, 0x00B7}, false, false, {0x00B7}},  // 66
      {"DollarSign", {0x0024, 0x0024, 0x0024, 0x0024}, false, false, {0x0024}},  // 67
      {"PercentSign", {0x0025, 0x0025, 0x0025, 0x0025}, false, false, {0x0025}},  // 68
      {"Ampersand", {0x0026, 0x0026, 0x0026, 0x0026}, false, false, {0x0026}},  // 69
      {"Asterisk", {0x002A, 0x002A, 0x002A, 0x002A}, false, false, {0x002A}},  // 70
      {"PlusSign", {0x002B, 0x002B, 0x002B, 0x002B}, false, false, {0x002B}},  // 71
      {"HyphenMinus", {0x002D, 0x002D, 0x002D, 0x002D}, false, false, {0x002D}},  // 72
      {"FullStop", {0x002E, 0x002E, 0x002E, 0x002E}, false, false, {0x002E}},  // 73
      {"EqualSign", {0x003D, 0x003D, 0x003D, 0x003D}, false, false, {0x003D}},  // 74
      {"LessThanSign", {0x003C, 0x003C, 0x003C, 0x003C}, false, false, {0x003C}},  // 75
      {"GreaterThanSign", {0x003E, 0x003E, 0x003E, 0x003E}, false, false, {0x003E}},  // 76
      {"CommercialAt", {0x0040, 0x0040, 0x0040, 0x0040}, false, false, {0x0040}},  // 77
      {"CircumflexAccent", {0x005E, 0x005E, 0x005E, 0x005E}, false, false, {0x005E}},  // 78
      {"LowLine", {0x005F, 0x005F, 0x005F, 0x005F}, false, false, {0x005F}},  // 79
      {"NewLine", {0x000A, 0x000A, 0x000A, 0x000A}, false, false, {0x000A}},  // 80
      {"Tab", {0x0009, 0x0009, 0x0009, 0x0009}, false, false, {0x0009}},  // 81
  };
  return kRows;
}

// Keys of the Latin keyboard layout, in the order added.
struct LatinRow {
  const char* property;
  char16_t key;
};

// Waw stands here twice, for U and for the comma, so the 49 rows name 48 properties.
const std::vector<LatinRow>& ExpectedLatinKeys() {
  static const std::vector<LatinRow> kRows = {
      {"Alef", u'h'}, {"Beh", u'f'}, {"Peh", u'\\'}, {"Teh", u'j'},
      {"Theh", u'e'}, {"Jeem", u'['}, {"Cheh", u']'}, {"Hah", u'p'},
      {"Khah", u'o'}, {"Dal", u'n'}, {"Thal", u'b'}, {"Reh", u'v'},
      {"Zain", u'c'}, {"Jeh", u'C'}, {"Seen", u's'}, {"Sheen", u'a'},
      {"Sad", u'w'}, {"Dad", u'q'}, {"Tah", u'x'}, {"Zah", u'z'},
      {"Ain", u'u'}, {"Ghain", u'y'}, {"Feh", u't'}, {"Qaf", u'r'},
      {"Kaf", u';'}, {"Gaf", u'\''}, {"Lam", u'g'}, {"Meem", u'l'},
      {"Noon", u'k'}, {"Waw", u'U'}, {"Waw", u','}, {"Heh", u'i'},
      {"Yeh", u'd'}, {"Fathatan", u'Q'}, {"Dammatan", u'W'}, {"Kasratan", u'E'},
      {"Fatha", u'A'}, {"Damma", u'S'}, {"Kasra", u'D'}, {"Shadda", u'F'},
      {"RialSign", u'R'}, {"Comma", u'T'}, {"Semicolon", u'Y'}, {"AlefMadda", u'H'},
      {"WawWithHamzaAbove", u'V'}, {"AlefWithHamzaAbove", u'N'}, {"AlefWithHamzaBelow", u'B'}, {"Hamza", u'M'},
      {"YehWithHamzaAbove", u'm'},
  };
  return kRows;
}

using Property = PersianCharacter* (PersianCharacterMap::*)() const;

// Turns a row's name into the getter to call, so that the data rows need no pointer of their own.
// An unknown name gives nullptr, which the caller reports as a failure instead of calling through
// it.
Property PropertyNamed(const std::string& name) {
  // The entry list macro writes one pair per entry, such as "Alef" with
  // &PersianCharacterMap::Alef, so a new entry is found here without any edit.
  static const std::map<std::string, Property> kProperties = {
#define TARVO_PROPERTY_BY_NAME(Name) {#Name, &PersianCharacterMap::Name},
      TARVO_PERSIAN_ENTRIES(TARVO_PROPERTY_BY_NAME)
#undef TARVO_PROPERTY_BY_NAME
  };
  const auto found = kProperties.find(name);
  return found == kProperties.end() ? nullptr : found->second;
}

// Every code unit, mapped or not, against the copied table: no key missing,
// none extra, each key returning its row's one object.
void ExpectTheCopiedTable(const PersianCharacterMap& map, bool latinKeys) {
  const std::vector<TableRow>& rows = ExpectedTable();
  // ASSERT stops this helper at once, though not the test that called it. Row positions are used
  // below, so the count has to be right first.
  ASSERT_EQ(rows.size(), 81u);
  // Gathers the expected answer for each key; a code unit that is not in it must look up as
  // nullptr.
  std::map<char16_t, const PersianCharacter*> expected;
  std::set<const PersianCharacter*> objects;
  // Calls the named getter on the map under test, so the expected objects are the map's own and
  // can be compared by address.
  auto entry = [&](const char* property) -> const PersianCharacter* {
    const Property get = PropertyNamed(property);
    return get == nullptr ? nullptr : (map.*get)();
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TableRow& row = rows[i];
    const PersianCharacter* pc = entry(row.property);
    ASSERT_NE(pc, nullptr) << "no property " << row.property;
    // insert reports false in second when the address is already there, which would mean that two
    // properties hold one object.
    EXPECT_TRUE(objects.insert(pc).second) << row.property << " shares its object";
    EXPECT_EQ(FormsOf(*pc), row.forms) << row.property;
    EXPECT_EQ(pc->CanStickToPrevious(), row.joinsPrevious) << row.property;
    EXPECT_EQ(pc->CanStickToNext(), row.joinsNext) << row.property;
    // i starts at 0, so Zero, which is row 33, has i = 32 and Nine has i = 41.
    const bool digit = i >= 32 && i <= 41;  // rows 33 to 42
    EXPECT_EQ(pc->LeftToRight(), digit) << row.property;
    for (char16_t key : row.keys) {
      // emplace keeps the first value and reports false for a repeated key, so a slip in the copy
      // fails here and does not pass unseen into the sweep below.
      EXPECT_TRUE(expected.emplace(key, pc).second) << "key twice in the copy: " << std::hex << int(key);
    }
  }
  // These go into the same expected map, so a Latin key that is also a key of the main table fails
  // as a duplicate.
  if (latinKeys) {
    ASSERT_EQ(ExpectedLatinKeys().size(), 49u);
    for (const LatinRow& row : ExpectedLatinKeys()) {
      ASSERT_NE(entry(row.property), nullptr) << row.property;
      EXPECT_TRUE(expected.emplace(row.key, entry(row.property)).second) << char(row.key);
    }
  }
  EXPECT_EQ(expected.size(), latinKeys ? 283u : 234u);
  // CreateMap raises Count as it adds keys, so this compares a running total with the number of
  // distinct keys.
  EXPECT_EQ(map.Count(), expected.size());
  // The counter is wider than char16_t because a 16-bit one would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
    const auto found = expected.find(static_cast<char16_t>(c));
    const PersianCharacter* want = found == expected.end() ? nullptr : found->second;
    // EXPECT lets the sweep go on, so one run lists every wrong code unit.
    EXPECT_EQ(map.GetMappedCharacter(static_cast<char16_t>(c)), want) << "code unit " << std::hex << c;
  }
}

// The temporary map lives until the call returns, which is long enough for the pointers gathered
// inside.
TEST(PersianCharacterMapTest, MatchesTheCopiedTable) {
  ExpectTheCopiedTable(PersianCharacterMap(false), false);
}

// Expects both lists at once, so it also proves that the 49 extra keys leave the 234 others
// untouched.
TEST(PersianCharacterMapTest, MatchesTheCopiedTableWithTheLatinKeyboard) {
  ExpectTheCopiedTable(PersianCharacterMap(true), true);
}

// Fixed totals, checked apart from the copied table: the two modes differ by the 49 Latin keys.
TEST(PersianCharacterMapTest, KeyCountsInBothModes) {
  EXPECT_EQ(PersianCharacterMap(false).Count(), 234u);
  EXPECT_EQ(PersianCharacterMap(true).Count(), 283u);
}

// Compares addresses and not forms, because callers identify a letter by its entry object; an
// equal copy would not do.
TEST(PersianCharacterMapTest, EveryKeyOfAnEntryReturnsTheSameObject) {
  const PersianCharacterMap map(false);
  struct Case {
    const char* what;
    std::vector<char16_t> keys;
    PersianCharacter* expected;
  };
  const Case cases[] = {
      {"alef: base, final, isolated", {0x0627, 0xFE8D, 0xFE8E}, map.Alef()},
      {"kaf: Persian keheh, Arabic kaf, a form", {0x06A9, 0x0643, 0xFEDB}, map.Kaf()},
      {"yeh: Farsi yeh, Arabic yeh, alef maksura", {0x06CC, 0x064A, 0x0649, 0xFBFE}, map.Yeh()},
      {"seven: ASCII, Arabic-Indic, Persian", {u'7', 0x0667, 0x06F7}, map.Seven()},
      {"ASCII question mark", {u'?'}, map.QuestionMark()},
      {"ASCII ) is the left ornate parenthesis", {u')', 0xFD3E}, map.LeftParenthesis()},
      {"ASCII ( is the right ornate parenthesis", {u'(', 0xFD3F}, map.RightParenthesis()},
      {"hamza: only its presentation form", {0xFE80}, map.Hamza()},
      {"lam-alef ligature forms", {0xFEFB, 0xFEFC}, map.LigatureLam()},
      {"new line and tab", {u'\n'}, map.NewLine()},
  };
  for (const Case& c : cases) {
    for (char16_t key : c.keys) {
      EXPECT_EQ(map.GetMappedCharacter(key), c.expected) << c.what << " key " << std::hex << int(key);
    }
  }
}

// A lookup can miss in two ways. 0x200C has a high byte without a page and ends in the shared
// empty page 0, while 0x0621 and 0xFEFF fall on pages in use but hit a null slot.
TEST(PersianCharacterMapTest, CodeUnitsThatAreNoKey) {
  const PersianCharacterMap map(false);
  // Base hamza, teh marbuta, zero-width non-joiner, space, Latin, and the
  // ASCII signs that only the Latin keyboard mode maps.
  for (char16_t c : {char16_t(0x0621), char16_t(0x0629), char16_t(0x200C), u' ', u'h', u'A', u',',
                     u':', u'/', u'\'', u';', u'[', u']', u'\\', char16_t(0xFEFF)}) {
    EXPECT_EQ(map.GetMappedCharacter(c), nullptr) << std::hex << int(c);
  }
}

// Text that already holds presentation forms can thus be mapped back to its letters. Beh, for
// instance, has to be found under 0xFE91, 0xFE92, 0xFE90 and 0xFE8F.
TEST(PersianCharacterMapTest, EveryFormOfEveryEntryIsAKeyOfThatEntry) {
  const PersianCharacterMap map(false);
  for (int i = 0; i < PersianCharacterMap::kEntryCount; ++i) {
    const PersianCharacter* pc = map.Get(static_cast<E>(i));
    ASSERT_NE(pc, nullptr);
    for (F form : {F::Initial, F::Medial, F::Final, F::Isolated}) {
      // pc points to const, so this picks the read-only indexer, which does not count as a change
      // to the entry.
      EXPECT_EQ(map.GetMappedCharacter((*pc)[form]), pc) << "entry " << i;
    }
  }
}

// The word game's alphabet: 32 letters in the game's order, shown by their isolated form.
TEST(PersianCharacterMapTest, TheGamesLettersAndTheirIsolatedForms) {
  const PersianCharacterMap map(false);
  // Written out getter by getter, so that the order of the enum is itself under test: the loop
  // below compares place i with entry i.
  const PersianCharacter* letters[] = {
      map.Alef(), map.Beh(),  map.Peh(),  map.Teh(),   map.Theh(), map.Jeem(), map.Cheh(),
      map.Hah(),  map.Khah(), map.Dal(),  map.Thal(),  map.Reh(),  map.Zain(), map.Jeh(),
      map.Seen(), map.Sheen(), map.Sad(), map.Dad(),   map.Tah(),  map.Zah(),  map.Ain(),
      map.Ghain(), map.Feh(), map.Qaf(),  map.Kaf(),   map.Gaf(),  map.Lam(),  map.Meem(),
      map.Noon(), map.Waw(),  map.Heh(),  map.Yeh()};
  // Place i holds the isolated form of letters[i]; for Alef that is 0xFE8D, while its final form
  // is 0xFE8E.
  const char16_t isolated[] = {
      0xFE8D, 0xFE8F, 0xFB56, 0xFE95, 0xFE99, 0xFE9D, 0xFB7A, 0xFEA1, 0xFEA5, 0xFEA9, 0xFEAB,
      0xFEAD, 0xFEAF, 0xFB8A, 0xFEB1, 0xFEB5, 0xFEB9, 0xFEBD, 0xFEC1, 0xFEC5, 0xFEC9, 0xFECD,
      0xFED1, 0xFED5, 0xFED9, 0xFB92, 0xFEDD, 0xFEE1, 0xFEE5, 0xFEED, 0xFEE9, 0xFBFC};
  // Right-joining letters: they join the letter before them only.
  const std::u16string rightJoining = u"\u0627\u062F\u0630\u0631\u0632\u0698\u0648";
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(letters[i]->IsolatedForm(), isolated[i]) << "letter " << i;
    // All 32 letters join the one before; in their flags they differ only in whether they join the
    // next.
    EXPECT_TRUE(letters[i]->CanStickToPrevious()) << "letter " << i;
    EXPECT_FALSE(letters[i]->LeftToRight()) << "letter " << i;
    EXPECT_EQ(letters[i], map.Get(static_cast<E>(i)));
  }
  // Starts from the base letters, so this passes through the key lookup too. Having no join to the
  // next letter, such an entry repeats its isolated form as initial and medial.
  for (char16_t base : rightJoining) {
    const PersianCharacter* pc = map.GetMappedCharacter(base);
    ASSERT_NE(pc, nullptr);
    EXPECT_FALSE(pc->CanStickToNext()) << std::hex << int(base);
    EXPECT_EQ(pc->InitialForm(), pc->IsolatedForm());
    EXPECT_EQ(pc->MedialForm(), pc->IsolatedForm());
  }
}

TEST(PersianCharacterMapTest, FormsOfSampleRows) {
  const PersianCharacterMap map(false);
  struct Case {
    const char* what;
    const PersianCharacter* pc;
    std::array<char16_t, 4> forms;  // initial, medial, final, isolated
    bool previous, next;
  };
  // Equal forms do not mean that an entry joins nothing: Tatweel has 0x0640 four times and still
  // joins on both sides, while Hamza, just as uniform, joins on neither.
  const Case cases[] = {
      {"beh", map.Beh(), {0xFE91, 0xFE92, 0xFE90, 0xFE8F}, true, true},
      {"gaf", map.Gaf(), {0xFB94, 0xFB95, 0xFB93, 0xFB92}, true, true},
      {"yeh (Farsi forms)", map.Yeh(), {0xFBFE, 0xFBFF, 0xFBFD, 0xFBFC}, true, true},
      {"kaf (Arabic kaf forms)", map.Kaf(), {0xFEDB, 0xFEDC, 0xFEDA, 0xFED9}, true, true},
      {"jeh", map.Jeh(), {0xFB8A, 0xFB8A, 0xFB8B, 0xFB8A}, true, false},
      {"alef madda", map.AlefMadda(), {0xFE81, 0xFE81, 0xFE82, 0xFE81}, true, false},
      {"yeh with hamza", map.YehWithHamzaAbove(), {0xFE8B, 0xFE8C, 0xFE8A, 0xFE89}, true, true},
      {"lam-alef ligature", map.LigatureLam(), {0xFEFB, 0xFEFB, 0xFEFC, 0xFEFB}, true, false},
      {"tatweel joins both sides", map.Tatweel(), {0x0640, 0x0640, 0x0640, 0x0640}, true, true},
      {"hamza joins nothing", map.Hamza(), {0xFE80, 0xFE80, 0xFE80, 0xFE80}, false, false},
      {"question mark", map.QuestionMark(), {0x061F, 0x061F, 0x061F, 0x061F}, false, false},
      {"shadda", map.Shadda(), {0x0651, 0x0651, 0x0651, 0x0651}, false, false},
      {"the word for God", map.LigatureAllah(), {0xFDF2, 0xFDF2, 0xFDF2, 0xFDF2}, false, false},
      {"tab", map.Tab(), {0x0009, 0x0009, 0x0009, 0x0009}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormsOf(*c.pc), c.forms) << c.what;
    EXPECT_EQ(c.pc->CanStickToPrevious(), c.previous) << c.what;
    EXPECT_EQ(c.pc->CanStickToNext(), c.next) << c.what;
  }
}

TEST(PersianCharacterMapTest, DigitsSwitchFamilyButKeepKeysAndDirection) {
  PersianCharacterMap map(false);
  // Taken before the switch and used after it, to show that the same object is changed in place.
  PersianCharacter* seven = map.Seven();
  EXPECT_EQ(seven->IsolatedForm(), 0x0667);
  map.UseSecondNumerics();
  // All three spellings of 7 must still lead to the entry, whichever family it displays.
  for (char16_t key : {u'7', char16_t(0x0667), char16_t(0x06F7)}) {
    EXPECT_EQ(map.GetMappedCharacter(key), seven);
  }
  // 0x06F0 + 7 = 0x06F7, written to all four forms because a digit has no joining shapes.
  EXPECT_EQ(FormsOf(*seven), (std::array<char16_t, 4>{0x06F7, 0x06F7, 0x06F7, 0x06F7}));
  EXPECT_TRUE(seven->LeftToRight());
  EXPECT_FALSE(seven->CanStickToPrevious());
  EXPECT_FALSE(seven->CanStickToNext());
  EXPECT_EQ(map.Zero()->IsolatedForm(), 0x06F0);
  // Switching back restores the values from construction: 0x0667 for Seven and 0x0669 for Nine.
  map.UseFirstNumerics();
  EXPECT_EQ(seven->FinalForm(), 0x0667);
  EXPECT_EQ(map.Nine()->InitialForm(), 0x0669);
  EXPECT_TRUE(map.Nine()->LeftToRight());
  // Only the digits are left-to-right entries.
  for (int i = 0; i < PersianCharacterMap::kEntryCount; ++i) {
    const bool digit = i >= static_cast<int>(E::Zero) && i <= static_cast<int>(E::Nine);
    EXPECT_EQ(map.Get(static_cast<E>(i))->LeftToRight(), digit) << "entry " << i;
  }
}

TEST(PersianCharacterMapTest, LatinKeyboardKeysOnlyWhenAsked) {
  const PersianCharacterMap plain(false);
  const PersianCharacterMap latin(true);
  EXPECT_FALSE(plain.ConvertEnglishCharacters());
  EXPECT_TRUE(latin.ConvertEnglishCharacters());
  struct Case {
    char16_t key;
    const PersianCharacter* expected;
  };
  // Case matters in this layout: M is Hamza and m is YehWithHamzaAbove. U and the comma both give
  // Waw.
  const Case cases[] = {{u'h', latin.Alef()},     {u',', latin.Waw()},  {u'U', latin.Waw()},
                        {u'\\', latin.Peh()},     {u';', latin.Kaf()},  {u'\'', latin.Gaf()},
                        {u'C', latin.Jeh()},      {u'M', latin.Hamza()}, {u'm', latin.YehWithHamzaAbove()},
                        {u'R', latin.RialSign()}, {u'd', latin.Yeh()}};
  for (const Case& c : cases) {
    EXPECT_EQ(latin.GetMappedCharacter(c.key), c.expected) << char(c.key);
    // Without the flag these same characters are no keys, so the lookup gives nullptr and not some
    // default entry.
    EXPECT_EQ(plain.GetMappedCharacter(c.key), nullptr) << char(c.key);
  }
  // Letters the layout leaves free stay no key.
  EXPECT_EQ(latin.GetMappedCharacter(u'Z'), nullptr);
}

// The setter only stores the flag; keys are added from it just once, in the constructor, so the
// count stays at 234.
TEST(PersianCharacterMapTest, SettingTheLatinFlagLaterChangesNoKey) {
  PersianCharacterMap map(false);
  map.SetConvertEnglishCharacters(true);
  EXPECT_EQ(map.GetMappedCharacter(u'h'), nullptr);
  EXPECT_EQ(map.Count(), 234u);
}

TEST(PersianCharacterMapTest, DuplicateKeyFailsAndKeepsTheKeysBeforeIt) {
  PersianCharacterMap map(false);
  // The test keeps its own shared_ptr, so extra.get() can still be compared after the failed call.
  auto extra = std::make_shared<PersianCharacter>(u'x');
  try {
    // x and y are free and get added, 0x0628 already belongs to Beh and throws, and z is never
    // reached.
    map.CreateMap(extra, {u'x', u'y', 0x0628, u'z'});
    // Reached only when CreateMap returns normally, so a missing exception cannot pass as success.
    FAIL() << "no exception";
  } catch (const Engine::ArgumentException& e) {
    // The message names the key as UTF-8 text, not as a number.
    EXPECT_STREQ(e.what(), "Key exist \u0628 (Parameter 'keys')");
    // The dictionary's own error is kept as the inner error.
    EXPECT_THROW(std::rethrow_if_nested(e), std::invalid_argument);
  }
  EXPECT_EQ(map.GetMappedCharacter(u'x'), extra.get());
  EXPECT_EQ(map.GetMappedCharacter(u'y'), extra.get());
  EXPECT_EQ(map.GetMappedCharacter(0x0628), map.Beh());
  EXPECT_EQ(map.GetMappedCharacter(u'z'), nullptr);
  // 234 keys from construction plus x and y make 236; the refused key is not counted.
  EXPECT_EQ(map.Count(), 236u);
}

TEST(PersianCharacterMapTest, ReplacingAPropertyKeepsTheKeysOnTheOldEntry) {
  PersianCharacterMap map(false);
  PersianCharacter* old = map.Beh();
  // This drops the property's hold on the first object, but the map still owns it for its keys, so
  // old stays valid for the checks below.
  map.SetBeh(std::make_shared<PersianCharacter>(u'b'));
  EXPECT_EQ(map.Beh()->IsolatedForm(), u'b');
  EXPECT_EQ(map.GetMappedCharacter(0x0628), old);
  EXPECT_EQ(old->IsolatedForm(), 0xFE8F);
}

TEST(PersianCharacterTest, ConstructorsAndSetData) {
  const PersianCharacter dual(0xFE91, 0xFE92, 0xFE90, 0xFE8F, true, true);
  EXPECT_EQ(FormsOf(dual), (std::array<char16_t, 4>{0xFE91, 0xFE92, 0xFE90, 0xFE8F}));

  // The four-argument form takes final before isolated: 0xFE8E goes to the final slot and 0xFE8D
  // to the other three.
  const PersianCharacter right(0xFE8E, 0xFE8D, true, false);
  EXPECT_EQ(FormsOf(right), (std::array<char16_t, 4>{0xFE8D, 0xFE8D, 0xFE8E, 0xFE8D}));
  EXPECT_TRUE(right.CanStickToPrevious());
  EXPECT_FALSE(right.CanStickToNext());
  EXPECT_FALSE(right.LeftToRight());

  PersianCharacter sign(0x061F);
  EXPECT_EQ(FormsOf(sign), (std::array<char16_t, 4>{0x061F, 0x061F, 0x061F, 0x061F}));
  EXPECT_FALSE(sign.CanStickToPrevious());
  EXPECT_FALSE(sign.CanStickToNext());

  // Set before SetData, so that a reset of the direction would show.
  sign.SetLeftToRight(true);
  sign.SetData(0xFE8E, 0xFE8D, true, false);
  EXPECT_EQ(FormsOf(sign), (std::array<char16_t, 4>{0xFE8D, 0xFE8D, 0xFE8E, 0xFE8D}));
  EXPECT_TRUE(sign.LeftToRight()) << "SetData never changes the direction";
  // sign is not const, so this is the writable indexer; it replaces the medial slot alone.
  sign[F::Medial] = u'm';
  EXPECT_EQ(sign.MedialForm(), u'm');
}

// 0x0627 is a key of Alef but not one of its forms, so the map finds it while Contains does not.
// 0xFE8F directly follows Alef's 0xFE8E, yet it belongs to Beh.
TEST(PersianCharacterTest, ContainsOnlyForms) {
  const PersianCharacterMap map(false);
  EXPECT_FALSE(map.Alef()->Contains(0x0627)) << "the base letter is no form";
  EXPECT_TRUE(map.Alef()->Contains(0xFE8E));
  EXPECT_TRUE(map.Alef()->Contains(0xFE8D));
  EXPECT_FALSE(map.Alef()->Contains(0xFE8F));
}

TEST(PersianCharacterTest, ToStringIsTheIsolatedForm) {
  const PersianCharacterMap map(false);
  EXPECT_EQ(map.Beh()->ToString(), "\uFE8F");
  CharInfo info;
  info.SourceChar = 0x0628;
  info.Character = map.Beh();
  // SourceChar is printed as it came in and the entry by its isolated form, here 0x0628 and
  // 0xFE8F.
  EXPECT_EQ(info.ToString(), "\u0628--> \uFE8F");
  // A CharInfo without an entry must still print; the part after the arrow stays empty.
  info.Character = nullptr;
  EXPECT_EQ(info.ToString(), "\u0628--> ");
}

}  // namespace
}  // namespace Tarvo::Framework::Text

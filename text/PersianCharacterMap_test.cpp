#include "text/PersianCharacterMap.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "text/CharInfo.h"

namespace Tarvo::Framework::Text {
namespace {

using F = PersianCharacterForm;
using E = PersianCharacterMap::Entry;

std::array<char16_t, 4> FormsOf(const PersianCharacter& pc) {
  return {pc.InitialForm(), pc.MedialForm(), pc.FinalForm(), pc.IsolatedForm()};
}

TEST(PersianCharacterMapTest, KeyCountsInBothModes) {
  EXPECT_EQ(PersianCharacterMap(false).Count(), 234u);
  EXPECT_EQ(PersianCharacterMap(true).Count(), 283u);
}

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

TEST(PersianCharacterMapTest, CodeUnitsThatAreNoKey) {
  const PersianCharacterMap map(false);
  // Base hamza, teh marbuta, zero-width non-joiner, space, Latin, and the
  // ASCII signs that only the Latin keyboard mode maps.
  for (char16_t c : {char16_t(0x0621), char16_t(0x0629), char16_t(0x200C), u' ', u'h', u'A', u',',
                     u':', u'/', u'\'', u';', u'[', u']', u'\\', char16_t(0xFEFF)}) {
    EXPECT_EQ(map.GetMappedCharacter(c), nullptr) << std::hex << int(c);
  }
}

TEST(PersianCharacterMapTest, EveryFormOfEveryEntryIsAKeyOfThatEntry) {
  const PersianCharacterMap map(false);
  for (int i = 0; i < PersianCharacterMap::kEntryCount; ++i) {
    const PersianCharacter* pc = map.Get(static_cast<E>(i));
    ASSERT_NE(pc, nullptr);
    for (F form : {F::Initial, F::Medial, F::Final, F::Isolated}) {
      EXPECT_EQ(map.GetMappedCharacter((*pc)[form]), pc) << "entry " << i;
    }
  }
}

// The word game's alphabet: 32 letters in the game's order, shown by their isolated form.
TEST(PersianCharacterMapTest, TheGamesLettersAndTheirIsolatedForms) {
  const PersianCharacterMap map(false);
  const PersianCharacter* letters[] = {
      map.Alef(), map.Beh(),  map.Peh(),  map.Teh(),   map.Theh(), map.Jeem(), map.Cheh(),
      map.Hah(),  map.Khah(), map.Dal(),  map.Thal(),  map.Reh(),  map.Zain(), map.Jeh(),
      map.Seen(), map.Sheen(), map.Sad(), map.Dad(),   map.Tah(),  map.Zah(),  map.Ain(),
      map.Ghain(), map.Feh(), map.Qaf(),  map.Kaf(),   map.Gaf(),  map.Lam(),  map.Meem(),
      map.Noon(), map.Waw(),  map.Heh(),  map.Yeh()};
  const char16_t isolated[] = {
      0xFE8D, 0xFE8F, 0xFB56, 0xFE95, 0xFE99, 0xFE9D, 0xFB7A, 0xFEA1, 0xFEA5, 0xFEA9, 0xFEAB,
      0xFEAD, 0xFEAF, 0xFB8A, 0xFEB1, 0xFEB5, 0xFEB9, 0xFEBD, 0xFEC1, 0xFEC5, 0xFEC9, 0xFECD,
      0xFED1, 0xFED5, 0xFED9, 0xFB92, 0xFEDD, 0xFEE1, 0xFEE5, 0xFEED, 0xFEE9, 0xFBFC};
  // Right-joining letters: they join the letter before them only.
  const std::u16string rightJoining = u"\u0627\u062F\u0630\u0631\u0632\u0698\u0648";
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(letters[i]->IsolatedForm(), isolated[i]) << "letter " << i;
    EXPECT_TRUE(letters[i]->CanStickToPrevious()) << "letter " << i;
    EXPECT_FALSE(letters[i]->LeftToRight()) << "letter " << i;
    EXPECT_EQ(letters[i], map.Get(static_cast<E>(i)));
  }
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
  PersianCharacter* seven = map.Seven();
  EXPECT_EQ(seven->IsolatedForm(), 0x0667);
  map.UseSecondNumerics();
  for (char16_t key : {u'7', char16_t(0x0667), char16_t(0x06F7)}) {
    EXPECT_EQ(map.GetMappedCharacter(key), seven);
  }
  EXPECT_EQ(FormsOf(*seven), (std::array<char16_t, 4>{0x06F7, 0x06F7, 0x06F7, 0x06F7}));
  EXPECT_TRUE(seven->LeftToRight());
  EXPECT_FALSE(seven->CanStickToPrevious());
  EXPECT_FALSE(seven->CanStickToNext());
  EXPECT_EQ(map.Zero()->IsolatedForm(), 0x06F0);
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
  const Case cases[] = {{u'h', latin.Alef()},     {u',', latin.Waw()},  {u'U', latin.Waw()},
                        {u'\\', latin.Peh()},     {u';', latin.Kaf()},  {u'\'', latin.Gaf()},
                        {u'C', latin.Jeh()},      {u'M', latin.Hamza()}, {u'm', latin.YehWithHamzaAbove()},
                        {u'R', latin.RialSign()}, {u'd', latin.Yeh()}};
  for (const Case& c : cases) {
    EXPECT_EQ(latin.GetMappedCharacter(c.key), c.expected) << char(c.key);
    EXPECT_EQ(plain.GetMappedCharacter(c.key), nullptr) << char(c.key);
  }
  // Letters the layout leaves free stay no key.
  EXPECT_EQ(latin.GetMappedCharacter(u'Z'), nullptr);
}

TEST(PersianCharacterMapTest, SettingTheLatinFlagLaterChangesNoKey) {
  PersianCharacterMap map(false);
  map.SetConvertEnglishCharacters(true);
  EXPECT_EQ(map.GetMappedCharacter(u'h'), nullptr);
  EXPECT_EQ(map.Count(), 234u);
}

TEST(PersianCharacterMapTest, DuplicateKeyFailsAndKeepsTheKeysBeforeIt) {
  PersianCharacterMap map(false);
  auto extra = std::make_shared<PersianCharacter>(u'x');
  try {
    map.CreateMap(extra, {u'x', u'y', 0x0628, u'z'});
    FAIL() << "no exception";
  } catch (const Engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Key exist \u0628");
    // The dictionary's own error is kept as the inner error.
    EXPECT_THROW(std::rethrow_if_nested(e), std::invalid_argument);
  }
  EXPECT_EQ(map.GetMappedCharacter(u'x'), extra.get());
  EXPECT_EQ(map.GetMappedCharacter(u'y'), extra.get());
  EXPECT_EQ(map.GetMappedCharacter(0x0628), map.Beh());
  EXPECT_EQ(map.GetMappedCharacter(u'z'), nullptr);
  EXPECT_EQ(map.Count(), 236u);
}

TEST(PersianCharacterMapTest, ReplacingAPropertyKeepsTheKeysOnTheOldEntry) {
  PersianCharacterMap map(false);
  PersianCharacter* old = map.Beh();
  map.SetBeh(std::make_shared<PersianCharacter>(u'b'));
  EXPECT_EQ(map.Beh()->IsolatedForm(), u'b');
  EXPECT_EQ(map.GetMappedCharacter(0x0628), old);
  EXPECT_EQ(old->IsolatedForm(), 0xFE8F);
}

TEST(PersianCharacterTest, ConstructorsAndSetData) {
  const PersianCharacter dual(0xFE91, 0xFE92, 0xFE90, 0xFE8F, true, true);
  EXPECT_EQ(FormsOf(dual), (std::array<char16_t, 4>{0xFE91, 0xFE92, 0xFE90, 0xFE8F}));

  const PersianCharacter right(0xFE8E, 0xFE8D, true, false);
  EXPECT_EQ(FormsOf(right), (std::array<char16_t, 4>{0xFE8D, 0xFE8D, 0xFE8E, 0xFE8D}));
  EXPECT_TRUE(right.CanStickToPrevious());
  EXPECT_FALSE(right.CanStickToNext());
  EXPECT_FALSE(right.LeftToRight());

  PersianCharacter sign(0x061F);
  EXPECT_EQ(FormsOf(sign), (std::array<char16_t, 4>{0x061F, 0x061F, 0x061F, 0x061F}));
  EXPECT_FALSE(sign.CanStickToPrevious());
  EXPECT_FALSE(sign.CanStickToNext());

  sign.SetLeftToRight(true);
  sign.SetData(0xFE8E, 0xFE8D, true, false);
  EXPECT_EQ(FormsOf(sign), (std::array<char16_t, 4>{0xFE8D, 0xFE8D, 0xFE8E, 0xFE8D}));
  EXPECT_TRUE(sign.LeftToRight()) << "SetData never changes the direction";
  sign[F::Medial] = u'm';
  EXPECT_EQ(sign.MedialForm(), u'm');
}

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
  EXPECT_EQ(info.ToString(), "\u0628--> \uFE8F");
  info.Character = nullptr;
  EXPECT_EQ(info.ToString(), "\u0628--> ");
}

}  // namespace
}  // namespace Tarvo::Framework::Text

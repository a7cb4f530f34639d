#include "text/PersianTextConverter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "text/PersianCharacterMap.h"
#include "text/Utf.h"
#include "text/testing/ShapingTestSupport.h"

namespace Tarvo::Framework::Text {
namespace {

using Testing::Hex;

class PersianTextConverterTest : public Testing::ShapingTest {};

struct ShapeCase {
  const char* what;
  std::u16string input;     // logical order
  std::u16string expected;  // visual order
};

TEST_F(PersianTextConverterTest, ShapesIntoVisualOrder) {
  const ShapeCase cases[] = {
      {"empty", u"", u""},
      {"beh alone is isolated", u"\u0628", u"\uFE8F"},
      {"beh beh: final then initial", u"\u0628\u0628", u"\uFE90\uFE91"},
      {"beh beh beh: medial between", u"\u0628\u0628\u0628", u"\uFE90\uFE92\uFE91"},
      {"lam alef: isolated lam-alef", u"\u0644\u0627", u"\uFEFB"},
      {"beh lam alef: final lam-alef", u"\u0628\u0644\u0627", u"\uFEFC\uFE91"},
      {"the word for God", u"\u0627\u0644\u0644\u0647", u"\uFDF2"},
      {"the word for God after dal (abd-allah)", u"\u0639\u0628\u062F\u0627\u0644\u0644\u0647",
       u"\uFDF2\uFEAA\uFE92\uFECB"},
      {"salam: lam-alef inside a word", u"\u0633\u0644\u0627\u0645", u"\uFEE1\uFEFC\uFEB3"},
      {"lam alef-madda: no ligature", u"\u0644\u0622", u"\uFE82\uFEDF"},
      {"alef does not join the next letter", u"\u0627\u0628", u"\uFE8F\uFE8D"},
      {"ASCII digits keep their order", u"12", u"\u0661\u0662"},
      {"a decimal point stays inside the number", u"1.5", u"\u0661\u002E\u0665"},
      {"a slash stays inside the number", u"1/2", u"\u0661/\u0662"},
      {"Persian digits become the first digit family", u"\u06F1\u06F2", u"\u0661\u0662"},
      {"digits after a letter come first, the space between", u"\u0628 12",
       u"\u0661\u0662 \uFE8F"},
      {"Latin passes through", u"abc", u"abc"},
      {"a full stop after a letter", u"\u0628.", u".\uFE8F"},
      {"a Latin run keeps its inner spaces; the outer ones stay outside",
       u"\u0628 abc def \u067E", u"\uFB56 abc def \uFE8F"},
      {"digits between words", u"\u0628 12 \u067E", u"\uFB56 \u0661\u0662 \uFE8F"},
      {"a hyphen is a Persian item and splits digits", u"1-2", u"\u0662-\u0661"},
      {"question mark becomes the Arabic one", u"\u0628?", u"\u061F\uFE8F"},
      {"ASCII parentheses become the ornate ones", u"\u0628 (\u067E)",
       u"\uFD3E\uFB56\uFD3F \uFE8F"},
      {"zero-width non-joiner passes and breaks the joining", u"\u0645\u06CC\u200C\u0631\u0648\u0645",
       u"\uFEE1\uFEED\uFEAD\u200C\uFBFD\uFEE3"},
      {"tatweel after a letter", u"\u0628\u0640", u"\u0640\uFE91"},
      {"tatweel before a letter", u"\u0640\u0628", u"\uFE90\u0640"},
      {"tatweel between letters", u"\u0628\u0640\u0628", u"\uFE90\u0640\uFE91"},
      {"keheh is shaped with the kaf forms", u"\u06A9\u0627", u"\uFE8E\uFEDB"},
      {"alef maksura is shaped as yeh", u"\u0628\u0649", u"\uFBFD\uFE91"},
      {"base hamza is no key: unshaped, joins nothing", u"\u0628\u0621\u0628",
       u"\uFE8F\u0621\uFE8F"},
      {"presentation forms are keys and are reshaped", u"\uFE8F\uFE8F", u"\uFE90\uFE91"},
      {"diacritics join nothing", u"\u0628\u064E\u0628", u"\uFE8F\u064E\uFE8F"},
      {"a new line is a Persian item", u"\u0628\n\u067E", u"\uFB56\n\uFE8F"},
      {"text outside the BMP keeps its surrogate pair in order", u"\u0628\U0001F600",
       u"\U0001F600\uFE8F"},
      {"leading spaces before a Latin word at the end", u"\u0628 abc", u"abc \uFE8F"},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(Hex(converter.Convert(std::u16string_view(c.input))), Hex(c.expected)) << c.what;
  }
}

TEST_F(PersianTextConverterTest, Utf8InterfaceMatchesTheUtf16One) {
  EXPECT_EQ(converter.Convert(std::string_view("")), "");
  EXPECT_EQ(converter.Convert(std::string_view("\u0628\u0644\u0627")), "\uFEFC\uFE91");
  EXPECT_EQ(converter.Convert(std::string_view("\u0628 12")), "\u0661\u0662 \uFE8F");
  // Ill-formed UTF-8 is passed on as the replacement character.
  EXPECT_EQ(converter.Convert(std::string_view("\xFF\u0628")), "\uFE8F\uFFFD");
}

TEST_F(PersianTextConverterTest, RightToLeftKeepsLogicalOrderAndDefaultLigaturesNeverMatch) {
  converter.SetRightToLeft(true);
  EXPECT_EQ(Hex(converter.Convert(u"\u0628\u0628")), Hex(u"\uFE91\uFE90"));
  EXPECT_EQ(Hex(converter.Convert(u"\u0644\u0627")), Hex(u"\uFEDF\uFE8E"));
  EXPECT_EQ(Hex(converter.Convert(u"\u0627\u0644\u0644\u0647")), Hex(u"\uFE8D\uFEDF\uFEE0\uFEEA"));
  EXPECT_EQ(Hex(converter.Convert(u"\u0628 12")), Hex(u"\uFE8F \u0661\u0662"));
}

TEST_F(PersianTextConverterTest, LigaturesOff) {
  converter.SetConvertLigature(false);
  EXPECT_EQ(Hex(converter.Convert(u"\u0644\u0627")), Hex(u"\uFE8E\uFEDF"));
  EXPECT_EQ(Hex(converter.Convert(u"\u0628\u0644\u0627")), Hex(u"\uFE8E\uFEE0\uFE91"));
  EXPECT_EQ(Hex(converter.Convert(u"\u0627\u0644\u0644\u0647")), Hex(u"\uFEEA\uFEE0\uFEDF\uFE8D"));
}

TEST_F(PersianTextConverterTest, SecondDigitFamilyIsSeenThroughTheSharedEntries) {
  map->UseSecondNumerics();
  EXPECT_EQ(Hex(converter.Convert(u"12")), Hex(u"\u06F1\u06F2"));
  map->UseFirstNumerics();
  EXPECT_EQ(Hex(converter.Convert(u"\u06F1\u06F2")), Hex(u"\u0661\u0662"));
}

TEST(PersianTextConverterLatinKeysTest, BackslashNeitherOpensNorEndsARun) {
  // On the Latin keyboard the backslash is peh, a Persian item like "." and "/".
  auto latin = std::make_shared<PersianCharacterMap>(true);
  PersianTextConverter converter(latin, 0);
  EXPECT_EQ(Hex(converter.Convert(u"1\\2")), Hex(u"\u0661\uFB56\u0662"));
  EXPECT_EQ(Hex(converter.Convert(u"1;2")), Hex(u"\u0662\uFED9\u0661"));
}

TEST_F(PersianTextConverterTest, PoolGrowsToTheLongestTextAndIsReused) {
  EXPECT_EQ(converter.MaxLength(), 10);
  EXPECT_EQ(PersianTextConverter(map, 50).MaxLength(), 50);
  const std::u16string longText(25, 0x0628);
  const std::u16string shaped = converter.Convert(longText);
  EXPECT_EQ(converter.MaxLength(), 25);
  ASSERT_EQ(shaped.size(), 25u);
  EXPECT_EQ(shaped.front(), 0xFE90);
  EXPECT_EQ(shaped[1], 0xFE92);
  EXPECT_EQ(shaped.back(), 0xFE91);
  EXPECT_EQ(Hex(converter.Convert(u"\u0628\u0628")), Hex(u"\uFE90\uFE91"));
  EXPECT_EQ(converter.MaxLength(), 25);
  converter.EnsureCharSize(5);
  EXPECT_EQ(converter.MaxLength(), 25) << "the pool never shrinks";
}

TEST_F(PersianTextConverterTest, NullMapIsRefused) {
  Testing::ExpectNullMapRefused([] { PersianTextConverter bad(nullptr, 10); });
  Testing::ExpectNullMapRefused([&] { converter.SetCharacterMap(nullptr); });
  EXPECT_EQ(converter.CharacterMap().get(), map.get()) << "the previous map stays";
}

TEST_F(PersianTextConverterTest, LigatureListIsOrderedAndExtensible) {
  ASSERT_EQ(converter.Ligatures().size(), 3u);
  EXPECT_EQ(converter.Ligatures()[0].Replace, u"\uFEFB");
  EXPECT_EQ(converter.Ligatures()[1].Replace, u"\uFEFC");
  EXPECT_EQ(converter.Ligatures()[2].Replace, u"\uFDF2");
  converter.AddLigature("xy", "Z");
  converter.AddLigature(u"Z", u"<zed>");  // longer than its source
  EXPECT_EQ(converter.Convert(std::string_view("axyxyb")), "a<zed><zed>b");
  EXPECT_THROW(converter.AddLigature("", "q"), Engine::ArgumentException);
}

TEST(PersianTextConverterLigatureTest, ReplacementIsLeftToRightAndNonOverlapping) {
  std::u16string scratch;
  struct Case {
    std::u16string text, source, replace, expected;
  };
  const Case cases[] = {
      {u"aaa", u"aa", u"b", u"ba"},
      {u"xaay", u"aa", u"", u"xy"},
      {u"none", u"zz", u"q", u"none"},
      {u"abab", u"ab", u"123", u"123123"},
  };
  for (const Case& c : cases) {
    std::u16string text = c.text;
    PersianTextConverter::ApplyLigature(text, {c.source, c.replace}, scratch);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(PersianTextConverterReverseTest, ReversesAnInclusiveRange) {
  std::vector<CharInfo> chars(5);
  for (int i = 0; i < 5; ++i) chars[i].SourceChar = static_cast<char16_t>(u'a' + i);
  auto text = [&] {
    std::u16string s;
    for (const CharInfo& c : chars) s += c.SourceChar;
    return s;
  };
  PersianTextConverter::Reverse(chars, 1, 3);
  EXPECT_EQ(text(), u"adcbe");
  PersianTextConverter::Reverse(chars, 3, 3);
  PersianTextConverter::Reverse(chars, 4, 2);
  EXPECT_EQ(text(), u"adcbe") << "nothing when start is not below end";
}

}  // namespace
}  // namespace Tarvo::Framework::Text

#include "text/Utf.h"

#include <gtest/gtest.h>

namespace Tarvo::Framework::Text {
namespace {

TEST(UtfTest, RoundTripsWellFormedText) {
  const std::string samples[] = {"", "abc", "\u0633\u0644\u0627\u0645", "\u200C\uFEFB",
                                 "mixed \u06F1\u06F2 text \U0001F600 end"};
  for (const std::string& s : samples) {
    EXPECT_EQ(Utf::ToUtf8(Utf::ToUtf16(s)), s);
    EXPECT_EQ(Utf::Utf8Length(Utf::ToUtf16(s)), s.size());
  }
  EXPECT_EQ(Utf::ToUtf16("\U0001F600"), u"\U0001F600");
}

TEST(UtfTest, IllFormedInputBecomesReplacementCharacters) {
  struct Case {
    std::string input;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\x80" "b", u"a\uFFFDb"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong slash
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xD8", u"\uFFFD"},                    // truncated sequence
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(Utf::ToUtf16(c.input), c.expected);
}

TEST(UtfTest, UnpairedSurrogatesAreWrittenAsReplacement) {
  const std::u16string lone = {0xD83D, u'x', 0xDE00};
  EXPECT_EQ(Utf::ToUtf8(lone), "\uFFFDx\uFFFD");
  EXPECT_EQ(Utf::Utf8Length(lone), 7u);
}

TEST(UtfTest, DecodeIntoReusesTheBuffer) {
  std::u16string buffer;
  buffer.reserve(64);
  const auto* data = buffer.data();
  Utf::DecodeInto("\u0628\u0628", buffer);
  EXPECT_EQ(buffer, u"\u0628\u0628");
  EXPECT_EQ(buffer.data(), data);
}

}  // namespace
}  // namespace Tarvo::Framework::Text

#include "engine/platform/Regex.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

// The e-mail pattern: three pieces joined by CR, LF and four tabs.
std::string EmailPattern() {
  std::string gap = "\r\n\t\t\t\t";
  return std::string("^(([\\w-]+\\.)+[\\w-]+|([a-zA-Z]{1}|[\\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?") +
         gap + "[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?" + gap +
         "[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z0-9]+[\\w-]+\\.)+[a-zA-Z]{1}[a-zA-Z0-9-]{1,23})$";
}

TEST(RegexTest, EmailPatternAsStored) {
  std::string pattern = EmailPattern();
  ASSERT_EQ(pattern.size(), 276u);
  Regex email(pattern);
  struct Case {
    const char* address;
    bool valid;
  } cases[] = {
      {"first.last@example.com", true},
      {"a@example.com", true},
      {"ab@mail.co", true},
      {"ab@example.com\n", true},  // '$' also matches before a final line feed
      {"\xD8\xB9\xD9\x84\xDB\x8C@example.com", true},  // Persian letters are word characters
      {"ab@x.example.com", false},  // a one-character label before the last one
      {"a+b@example.com", false},
      {"ab@example.c", false},
      {"ab@192.168.0.1", false},
      {"ab@", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(email.IsMatch(c.address), c.valid) << c.address;
}

TEST(RegexTest, WordClassFollowsDotNet) {
  // U+064E (fatha) is a non-spacing mark: a word character, so no boundary inside.
  std::string word = "\xD8\xA8\xD9\x8E\xD8\xAF";  // be, fatha, dal
  EXPECT_TRUE(Regex("^\\w+$").IsMatch(word));
  EXPECT_EQ(Regex("\\b").Matches(word).size(), 2u);
  EXPECT_TRUE(Regex("^[\\w-]+$").IsMatch("a_b-" + word));
  EXPECT_FALSE(Regex("\\w").IsMatch("- ."));
  EXPECT_TRUE(Regex("^\\W+$").IsMatch("- ."));
  EXPECT_TRUE(Regex("^\\d+$").IsMatch("\xDB\xB1\xDB\xB2"));  // Persian digits one, two
  EXPECT_TRUE(Regex("\\btime=\"").IsMatch("<t time=\"1\"/>"));
  EXPECT_FALSE(Regex("\\btime=\"").IsMatch("<t xtime=\"1\"/>"));
  EXPECT_TRUE(Regex("[\\\\w]").IsMatch("\\"));  // an escaped backslash stays literal
}

TEST(RegexTest, MatchesGroupsAndReplace) {
  Regex pairs("(\\w+)=(\\d+)?");
  auto all = pairs.Matches("a=1 b= c=33");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].value, "a=1");
  EXPECT_EQ(all[1].groups[1], std::nullopt);
  EXPECT_EQ(all[2].index, 7u);
  EXPECT_EQ(*all[2].groups[1], "33");
  EXPECT_EQ(pairs.Replace("a=1 b= c=33", "[$2:$1]$$"), "[1:a]$ [:b]$ [33:c]$");
  EXPECT_EQ(Regex("x*").Replace("ab", "-"), "-a-b-");  // empty matches advance by a character
  EXPECT_EQ(Regex("\xD9\x84").Replace("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "${0}$&"),
            "\xD8\xB3\xD9\x84\xD9\x84\xD8\xA7\xD9\x85");
  EXPECT_TRUE(Regex("ABC", {.ignoreCase = true}).IsMatch("xabcx"));
  EXPECT_FALSE(Regex("^b", {}).IsMatch("a\nb"));
  EXPECT_TRUE(Regex("^b", {.multiline = true}).IsMatch("a\nb"));
}

TEST(RegexTest, BadPatternThrowsBadTextMatchesNothing) {
  EXPECT_THROW(Regex("(unclosed"), ArgumentException);
  EXPECT_FALSE(Regex("a").IsMatch("\xFF" "a"));
}

}  // namespace
}  // namespace Engine

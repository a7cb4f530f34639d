#include "tools/WordLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::string>;

Bytes Concat(std::initializer_list<std::string> parts) {
  Bytes bytes;
  for (const std::string& p : parts) bytes.insert(bytes.end(), p.begin(), p.end());
  return bytes;
}

TEST(Prezip, EachLineKeepsAPrefixOfThePreviousWord) {
  // "abc", "abd" (keep 2), "b" (keep 0), then the end mark.
  const Bytes data = Concat({"\x02", std::string(1, '\0'), "abc", "\x02", "d", std::string(1, '\0'), "b", "\x1F\xFF"});
  EXPECT_EQ(WordLists::DecodePrezip(data), (Words{"abc", "abd", "b"}));
}

TEST(Prezip, LongPrefixesAndEscapedBytes) {
  const std::string longWord(300, 'x');
  // Keep 30 + 255 + 15 = 300 bytes, then "y"; an escaped 0x05 inside a word.
  Bytes data = Concat({"\x02", std::string(1, '\0'), longWord, "\x1E\xFF\x0F", "y", "\x01", "\x1F\x05", "z"});
  EXPECT_EQ(WordLists::DecodePrezip(data), (Words{longWord, longWord + "y", std::string("x\x05z")}));
}

TEST(Prezip, DamagedDataIsRefused) {
  EXPECT_FALSE(WordLists::DecodePrezip({}));
  EXPECT_FALSE(WordLists::DecodePrezip(Concat({"\x03", "abc"})));                         // unknown header
  EXPECT_FALSE(WordLists::DecodePrezip(Concat({"\x02", std::string(1, '\0'), "ab", "\x05", "c"})));  // keeps more than there is
  EXPECT_FALSE(WordLists::DecodePrezip(Concat({"\x02\x1E\xFF"})));                      // long prefix cut off
}

TEST(HunspellDic, SkipsTheCountAndCutsFlags) {
  const auto path = std::filesystem::temp_directory_path() / ("wg_dic_" + std::to_string(::getpid()) + ".dic");
  std::ofstream(path) << "3\n\u0622\u0628\nabc/XY\r\n\n\u0645\u0627\u0647\n";
  EXPECT_EQ(WordLists::ReadHunspellDic(path.string()), (Words{"\u0622\u0628", "abc", "\u0645\u0627\u0647"}));
  std::filesystem::remove(path);
  EXPECT_FALSE(WordLists::ReadHunspellDic(path.string()));
  EXPECT_FALSE(WordLists::ReadAspellCwl(path.string()));
}

}  // namespace

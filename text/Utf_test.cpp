#include "text/Utf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

// Code point at a time, as the rules say: the reference for the fast paths.
std::u16string PlainDecode(std::string_view utf8) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned b0 = p[i];
    const std::size_t len = b0 < 0x80 ? 1 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3
                          : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
    std::uint32_t cp = len == 1 ? b0 : b0 & (0x7F >> len);
    bool ok = len != 0 && i + len <= utf8.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      ok = (p[i + k] & 0xC0) == 0x80;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    const std::uint32_t min[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && cp >= min[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!ok) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

std::string PlainEncode(std::u16string_view utf16) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    std::uint32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Short texts, so that every length of the tail after the wide steps comes up.
TEST(UtfTest, AgreesWithAPlainCodecOnRandomText) {
  std::mt19937 random(7);
  const auto below = [&](unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random); };
  // Bytes of every kind: ASCII, continuations, overlong leads, two-, three- and
  // four-byte leads, the leads of surrogates and of too high code points.
  const unsigned char kBytes[] = {0x00, 0x20, 0x41, 0x7F, 0x80, 0x8C, 0xA0, 0xBF, 0xC0, 0xC1,
                                  0xC2, 0xD8, 0xDB, 0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4,
                                  0xF5, 0xFF};
  // Units of every kind: ASCII, two- and three-byte ones, both surrogate halves.
  const char16_t kUnits[] = {0x0000, 0x0020, 0x0061, 0x007F, 0x0080, 0x0628, 0x07FF, 0x0800,
                             0x200C, 0xD7FF, 0xD800, 0xD83D, 0xDBFF, 0xDC00, 0xDE00, 0xDFFF,
                             0xE000, 0xFE8E, 0xFFFD, 0xFFFF};
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const unsigned length = below(24);
    while (bytes.size() < length) {
      // Mostly well-formed pieces, so that the wide steps run between the odd bytes.
      switch (below(4)) {
        case 0: bytes += static_cast<char>(kBytes[below(std::size(kBytes))]); break;
        case 1: bytes += "ab"; break;
        case 2: bytes += "\u0628\u0644"; break;
        default: bytes += below(2) ? "\uFEFB" : "\U0001F600"; break;
      }
    }
    ASSERT_EQ(Utf::ToUtf16(bytes), PlainDecode(bytes));
    std::vector<char16_t> unitRoom(bytes.size());  // exactly the room promised
    ASSERT_EQ(std::u16string(unitRoom.data(), Utf::DecodeTo(bytes, unitRoom.data())), PlainDecode(bytes));

    std::u16string units;
    const unsigned count = below(20);
    for (unsigned k = 0; k < count; ++k) units += kUnits[below(std::size(kUnits))];
    ASSERT_EQ(Utf::ToUtf8(units), PlainEncode(units));
    ASSERT_EQ(Utf::Utf8Length(units), PlainEncode(units).size());
    std::vector<char> byteRoom(Utf::MaxUtf8Length(units.size()));
    ASSERT_EQ(std::string(byteRoom.data(), Utf::EncodeTo(units, byteRoom.data())), PlainEncode(units));
  }
}

}  // namespace
}  // namespace Tarvo::Framework::Text

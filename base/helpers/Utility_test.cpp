/*
 * Checks the text, encoding, encryption, address and random helpers of Utility, mostly with tables
 * of inputs and exact expected outputs. Outputs that others must be able to read, such as hashes
 * and sealed bytes, are compared with fixed values, while compression is checked by a round trip.
 * Random choices are made repeatable by a scripted source, which the UtilityRandom fixture
 * installs on request and removes after each test. The URL opener is likewise replaced for a
 * moment and put back.
 */
#include "base/helpers/Utility.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/platform/Compression.h"
#include "engine/testing/ScriptedRandom.h"

namespace Tarvo::Framework {
namespace {

class UtilityRandom : public ::testing::Test {
 protected:
  // The random source is shared by the whole process, so a scripted one left in place would steer
  // later tests.
  void TearDown() override { Engine::Random::SetSource(nullptr); }
  void Script(float value) { Engine::Testing::ScriptedRandom::Install()->Values({value}); }
};

TEST(Utility, Md5TextIsUpperCaseHex) {
  EXPECT_EQ(Utility::GenerateMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Utility::GenerateMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // A hash of 16 bytes gives 32 hex digits, whatever the length or script of the input.
  EXPECT_EQ(Utility::GenerateMD5("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85").size(), 32u);
}

TEST(Utility, CompressedTextRoundTripsUtf8) {
  // Plain ASCII, multi-byte UTF-8 and a long repetitive text; the packed form must stay on one
  // line in each case.
  for (const std::string& text : {std::string("hello"), std::string("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 world"),
                                 std::string(5000, 'x')}) {
    const std::string packed = Utility::CompressString(text);
    EXPECT_NE(packed, text);
    EXPECT_EQ(packed.find('\n'), std::string::npos);
    EXPECT_EQ(Utility::DecompressString(packed), text);
  }
  // Empty text maps to empty text in both directions, not to a compressed stream with no content.
  EXPECT_EQ(Utility::CompressString(""), "");
  EXPECT_EQ(Utility::DecompressString(""), "");
  // gzip magic in the Base64 text: H4sI...
  EXPECT_EQ(Utility::CompressString("a").substr(0, 4), "H4sI");
}

TEST(Utility, BadCompressedTextIsAFormatError) {
  EXPECT_THROW(Utility::DecompressString("not base64!"), Engine::FormatException);
  EXPECT_THROW(Utility::DecompressString("aGVsbG8="), Engine::FormatException);  // "hello", not gzip
  const std::string packed = Utility::CompressString("hello world, hello world");
  // Dropping eight characters keeps the Base64 length a multiple of four, so decoding still works.
  // The four to six bytes lost belong to gzip's 8-byte trailer, so the failure must come from the
  // unpacking.
  EXPECT_THROW(Utility::DecompressString(packed.substr(0, packed.size() - 8)), Engine::FormatException);
}

TEST(Utility, EncryptDecryptWithPassword) {
  const Engine::Bytes salt = {1, 2, 3, 4, 5, 6, 7, 8};
  const Engine::Bytes plain = {'s', 'e', 'c', 'r', 'e', 't'};
  const Engine::Bytes sealed = Utility::Encrypt(plain, "password", salt);
  // Six bytes are padded up to one full 16-byte cipher block.
  EXPECT_EQ(sealed.size(), 16u);
  EXPECT_EQ(Utility::Decrypt(sealed, "password", salt), plain);
  // Another salt derives another key and IV, and the mismatch must surface as an error, not as
  // garbled output.
  EXPECT_THROW(Utility::Decrypt(sealed, "password", Engine::Bytes{9, 9, 9, 9, 9, 9, 9, 9}), Engine::FormatException);
  // Three bytes cannot be a sealed text, since its length is a multiple of 16.
  EXPECT_THROW(Utility::Decrypt(Engine::Bytes{1, 2, 3}, "password", salt), Engine::FormatException);
}

// Golden values from an independent derivation (SHA-1 chain of the password and
// salt, blocks "", "1", "2" over it: key = bytes 0..31, IV = bytes 32..47) and
// an AES-256-CBC encryption outside this code.
TEST(Utility, EncryptMatchesTheLegacyDerivedKeyAndIv) {
  // Writes the high half of each byte first, in lower case to match the table: 0xF8 becomes "f8".
  auto hex = [](const Engine::Bytes& b) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t v : b) {
      out += kDigits[v >> 4];
      out += kDigits[v & 0xF];
    }
    return out;
  };
  struct Row {
    std::string plain;
    const char* sealed;
  };
  // The first text fits one block, 32 hex digits. The second is 37 bytes, padded to 48, so its 96
  // digits also cover the chaining from block to block.
  const Row rows[] = {
      {"secret", "f83d6387f68e8e80df18b5fbf9a2db2d"},
      {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\xD8\x8C \xD8\xAF\xD9\x86\xDB\x8C\xD8\xA7! 0123456789abcdef",
       "8cd0ab8c95cf0fd374086dbbcd14375bd14194719a90b970b5476a9d8ba84cb0947700c9d39c31a13f1ad15a809846f4"},
  };
  const Engine::Bytes salt = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const Row& row : rows) {
    const Engine::Bytes plain(row.plain.begin(), row.plain.end());
    EXPECT_EQ(hex(Utility::Encrypt(plain, "password", salt)), row.sealed) << row.plain;
  }
}

TEST(Utility, ResponseTextGunzipsAsUtf8) {
  const std::string persian = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
  const Engine::Bytes body(persian.begin(), persian.end());
  const Engine::Bytes gz = Engine::Compression::Gzip(body);
  const std::string asText(gz.begin(), gz.end());
  // The text argument holds the raw compressed bytes; when the bytes are gzip it must be ignored
  // and the text rebuilt from them.
  EXPECT_EQ(Utility::GetText(asText, gz), persian);
  // The bytes are no gzip data, so the text comes back untouched. It differs from the bytes on
  // purpose, to show which of the two is returned.
  EXPECT_EQ(Utility::GetText("plain", Engine::Bytes{'p'}), "plain");
  EXPECT_EQ(Utility::GetText("", Engine::Bytes{}), "");
}

TEST(Utility, CacheDefeatingAddress) {
  struct Row {
    const char* url;
    const char* expected;
  };
  const Row rows[] = {
      {"list.xml", "list.xml?202435"},
      {"list.xml?", "list.xml?202435"},
      {"list.xml?v=1", "list.xml?v=1&202435"},  // joins an existing query with '&'
      {"list.xml?v=1&", "list.xml?v=1&202435"},
  };
  // The date is appended without zero padding, so 2024, 3, 5 gives 202435. A separator is added
  // only where the address does not already end in one.
  for (const Row& row : rows) EXPECT_EQ(Utility::UntiCacheURL(row.url, 2024, 3, 5), row.expected) << row.url;
  EXPECT_EQ(Utility::UntiCacheURL("a", 2025, 12, 31), "a?20251231");
  // This form takes no date, so only the fixed start of the result can be compared.
  EXPECT_EQ(Utility::UntiCacheURL("x").substr(0, 2), "x?");
}

TEST(Utility, UrlEscaping) {
  struct Row {
    const char* in;
    const char* out;
  };
  const Row rows[] = {
      {"a b", "a%20b"},
      {"a+b", "a%2bb"},
      {"x@y.z/?&=", "x%40y.z%2f%3f%26%3d"},
      {"keep-_.~*()", "keep-_.~*()"},
      {"\xD8\xB3", "%d8%b3"},
      {"tab\t", "tab%09"},
  };
  for (const Row& row : rows) EXPECT_EQ(Utility::MyEscapeURL(row.in), row.out) << row.in;
  // This variant writes a space as '+', while MyEscapeURL and the mail links use %20.
  EXPECT_EQ(Utility::EscapeURL("a b"), "a+b");
  // The recipient is not escaped, or its '@' would turn into %40; an empty body still leaves its
  // key in place.
  EXPECT_EQ(Utility::EmailLink("me@x.com", "Hi there", ""), "mailto:me@x.com?subject=Hi%20there&body=");
  std::string opened;
  // The opener keeps a reference to the local string, so it has to be reset before the test ends.
  Utility::SetUrlOpener([&](const std::string& url) { opened = url; });
  Utility::EmailUs("a@b.cd", "s", "b c");
  EXPECT_EQ(opened, "mailto:a@b.cd?subject=s&body=b%20c");
  Utility::SetUrlOpener(nullptr);
}

TEST_F(UtilityRandom, WeightedChoiceBoundaries) {
  struct Row {
    std::vector<float> weights;
    float draw;  // fraction of the total
    int expected;
  };
  // The draw times the total gives r, and the first index whose running sum is greater than r
  // wins. For {1, 0, 1} at 0.5, r is 1 and the sums are 1, 1, 2, so index 2 is chosen. At draw 1
  // no sum exceeds r and the last index is returned; an empty list gives -1.
  const Row rows[] = {
      {{0, 0}, 0, 1},           // nothing qualifies: the last index
      {{1, 1}, 0, 0},           {{1, 1}, 0.5f, 1},   // r == first sum: strictly less fails, next
      {{1, 1}, 1, 1},           {{1, 0, 1}, 0.5f, 2}, // zero weight never chosen
      {{0, 3}, 0, 1},           {{}, 0, -1},
  };
  for (const Row& row : rows) {
    Script(row.draw);
    EXPECT_EQ(Utility::RandomByChance(row.weights), row.expected) << "draw " << row.draw;
  }
  Script(1.0f);
  const float w[] = {1, 1};
  // Here r is 1 x 1.0 = 1, which is not below the first sum of 1, so the second index is chosen.
  EXPECT_EQ(Utility::RandomByChance(w, 1.0f), 1);  // the given total is not checked
}

TEST(Utility, WeightedChoiceRefusesNegativeWeights) {
  const float w[] = {1, -1};
  try {
    Utility::RandomByChance(w);
    FAIL();
  } catch (const Engine::ArgumentOutOfRangeException& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("chance must be greater than zero"), std::string::npos);
    // The message must name the offending entry by its index.
    EXPECT_NE(m.find("chances[1]"), std::string::npos);
  }
}

TEST_F(UtilityRandom, RandomItemOfAListAndOfAnEmptyOne) {
  const std::vector<int> three = {7, 8, 9};
  for (int i = 0; i < 20; ++i) {
    const int v = Utility::Random(three);
    EXPECT_TRUE(v >= 7 && v <= 9) << v;
  }
  // There is no item to return from an empty list, so it throws where RandomByChance returns -1.
  EXPECT_THROW(Utility::Random(std::vector<int>{}), Engine::ArgumentException);
}

TEST(Utility, CopyToMovesEveryByte) {
  std::string big(10000, 'q');
  // A zero byte in the middle shows that copying goes by length and does not stop as it would for
  // C text.
  big[4096] = '\0';
  std::istringstream in(big);
  std::ostringstream out;
  Utility::CopyTo(in, out);
  EXPECT_EQ(out.str(), big);
}

TEST(Utility, ModifyAndRootDirectory) {
  // An absent component keeps its old value: x stays 1, y becomes 9, and z, not passed at all,
  // stays 3.
  const Engine::Vector3 v = Utility::Modify(Engine::Vector3(1, 2, 3), std::nullopt, 9.0f);
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.y, 9.0f);
  EXPECT_EQ(v.z, 3.0f);
  EXPECT_EQ(Utility::PotentialDirectories().size(), 6u);
  const std::string root = Utility::GetRootDirectory();
  EXPECT_FALSE(root.empty());
}

}  // namespace
}  // namespace Tarvo::Framework

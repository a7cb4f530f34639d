/*
 * Checks the display codes at three levels: Encode with small registered tables, the lookup
 * without an asset and with the shipped text file, and Parse by itself. The first two share
 * process-wide state, the kept table and the asset registry, and so run in a fixture that resets
 * the services before and after each test. Parse touches no such state and gets a plain test.
 */
#include "services/servercontrol/UserId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/testing/CoreTestSupport.h"
#include "engine/core/Assets.h"
#include "services/ServicesReset.h"

namespace Tarvo::ServerControl {
namespace {

using Engine::LogLevel;

class UserIdTest : public Tarvo::Framework::Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ResetServicesForTests();
  }
  // Mirrors SetUp in reverse, so the services are reset while the core fixture is still up.
  void TearDown() override {
    ResetServicesForTests();
    CoreFixture::TearDown();
  }
  // Registers a table under the asset's name, where Instance looks before it turns to a text file.
  // A table that Instance already keeps stays in use until ResetForTests.
  static void Use(std::vector<char> nums, std::vector<char> letters, std::int32_t offset) {
    auto data = std::make_shared<UserIdResources>();
    data->Nums = std::move(nums);
    data->Letters = std::move(letters);
    data->Offset = offset;
    Engine::Assets::Register<UserIdResources>(UserIdResources::AssetName, data);
  }
};

TEST_F(UserIdTest, Codes) {
  struct Case {
    const char* name;
    std::vector<char> nums;
    std::vector<char> letters;
    std::int32_t offset;
    const char* id;
    const char* code;
  };
  // Each row's code can be worked out by hand: 16 is 10 in hexadecimal, the one complete pair
  // turns 1 into k, the unpaired 0 stays, and upper-casing gives K0.
  const Case cases[] = {
      {"not a number is only upper-cased", {'a'}, {'z'}, 100, "ab12x", "AB12X"},
      {"offset, hex, upper", {}, {}, 10, "245", "FF"},
      {"blanks and sign", {}, {}, 0, " -1 ", "FFFFFFFF"},
      {"a sum past the largest int32 wraps", {}, {}, 1, "2147483647", "80000000"},
      {"chained substitutions in list order", {'1', 'g'}, {'g', 'q'}, 0, "26", "QA"},
      {"reversed order does not chain", {'g', '1'}, {'q', 'g'}, 0, "26", "GA"},
      {"unequal lists ignore the extra pairs", {'1', '0'}, {'k'}, 0, "16", "K0"},
      {"beyond int32 is not a number", {}, {}, 5, "2147483648", "2147483648"},
  };
  for (const Case& c : cases) {
    Use(c.nums, c.letters, c.offset);
    // Drops the table kept from an earlier row. Without this the second row's table, the first
    // that a numeric id loads, would serve all later rows.
    UserIdResources::ResetForTests();
    EXPECT_EQ(UserId::Encode(c.id), c.code) << c.name;
  }
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(UserIdTest, WithoutTheAssetIdsAreUpperCasedAndOneErrorIsLogged) {
  EXPECT_EQ(UserId::Encode("12"), "12");
  EXPECT_EQ(UserId::Encode("ab"), "AB");
  // A second numeric id repeats the failed lookup, and the error count below must still be one;
  // \"ab\" does not get as far as the lookup.
  EXPECT_EQ(UserId::Encode("13"), "13");
  EXPECT_EQ(logs.Count(LogLevel::Error), 1);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"UserIdData\""));
  Use({}, {}, 1);
  // No ResetForTests is needed after Use, because a failed lookup is not kept: 14 + 1 is 15,
  // written f and upper-cased.
  EXPECT_EQ(UserId::Encode("14"), "F") << "a later use loads the asset";
}

TEST_F(UserIdTest, TheShippedAssetGivesCodesOfLettersThatReadOneWay) {
  Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/assets");
  const std::shared_ptr<UserIdResources> shipped = UserIdResources::Instance();
  ASSERT_NE(shipped, nullptr);
  EXPECT_NE(shipped->Offset, 0);
  ASSERT_FALSE(shipped->Nums.empty());
  EXPECT_EQ(shipped->Nums.size(), shipped->Letters.size());
  // No letter is a hexadecimal digit and none repeats: a code maps back to one id.
  const std::string hex = "0123456789abcdefABCDEF";
  for (std::size_t i = 0; i < shipped->Letters.size(); ++i) {
    // Both cases of a to f are searched because Encode upper-cases at the end, when a substituted
    // 'a' would look like the digit A.
    EXPECT_EQ(hex.find(shipped->Letters[i]), std::string::npos) << shipped->Letters[i];
    EXPECT_EQ(std::count(shipped->Letters.begin(), shipped->Letters.end(), shipped->Letters[i]), 1);
  }
  // 0 + 1000003 is f4243 in hexadecimal.
  EXPECT_EQ(UserId::Encode("0"), "FRNRP");
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
  Engine::Assets::ClearFolders();
}

TEST(UserIdResourcesText, ReadsItsLinesAndRefusesWhatIsNoTable) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;  // nullptr: reads
  };
  // The first row also shows that the CR is cut from values: Letters must come out as k and m,
  // with no third character. 4294967296 is refused while its digits are read, at the first value
  // above 2147483648.
  const Case cases[] = {
      {"comments, blank lines and CR line ends", "# note\r\n\r\nOffset\t-7\r\nNums\t12\r\nLetters\tkm\r\n", nullptr},
      {"no offset", "Nums\t1\nLetters\tk\n", "no Offset"},
      {"an offset past 32 bits", "Offset\t4294967296\n", "no 32-bit number"},
      {"an offset that is no number", "Offset\tten\n", "no 32-bit number"},
      {"a line without a tab", "Offset 5\n", "no tab"},
      {"an unknown key", "Offset\t5\nColour\tred\n", "unknown key"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto read = UserIdResources::Parse(c.text, &error);
    if (c.error == nullptr) {
      // Asserted, not just expected, since the lines below dereference the result.
      ASSERT_NE(read, nullptr) << c.name << ": " << error;
      EXPECT_EQ(read->Offset, -7);
      EXPECT_EQ(read->Nums, (std::vector<char>{'1', '2'}));
      EXPECT_EQ(read->Letters, (std::vector<char>{'k', 'm'}));
    } else {
      EXPECT_EQ(read, nullptr) << c.name;
      // Matched as a part of the message, because most reasons begin with the line number.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
}

}  // namespace
}  // namespace Tarvo::ServerControl

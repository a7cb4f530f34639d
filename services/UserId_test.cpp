#include "services/UserId.h"

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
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
  void TearDown() override {
    ResetServicesForTests();
    CoreFixture::TearDown();
  }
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
    UserIdResources::ResetForTests();
    EXPECT_EQ(UserId::Encode(c.id), c.code) << c.name;
  }
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(UserIdTest, WithoutTheAssetIdsAreUpperCasedAndOneErrorIsLogged) {
  EXPECT_EQ(UserId::Encode("12"), "12");
  EXPECT_EQ(UserId::Encode("ab"), "AB");
  EXPECT_EQ(UserId::Encode("13"), "13");
  EXPECT_EQ(logs.Count(LogLevel::Error), 1);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"UserIdData\""));
  Use({}, {}, 1);
  EXPECT_EQ(UserId::Encode("14"), "F") << "a later use loads the asset";
}

}  // namespace
}  // namespace Tarvo::ServerControl

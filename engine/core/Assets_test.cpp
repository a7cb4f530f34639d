#include "engine/core/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

struct Settings {
  int volume = 7;
};
struct Other {};

class AssetsTest : public Testing::EngineFixture {
 public:
  std::filesystem::path dir;
  void SetUp() override {
    EngineFixture::SetUp();
    dir = std::filesystem::temp_directory_path() / ("wg-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "words");
    std::ofstream(dir / "words" / "five.bytes", std::ios::binary) << std::string("ab\0c", 4);
    std::ofstream(dir / "readme.txt") << "hello";
    Assets::AddFolder(dir.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    EngineFixture::TearDown();
  }
};

TEST_F(AssetsTest, DataAssetsByNameAndType) {
  auto settings = std::make_shared<Settings>();
  settings->volume = 3;
  Assets::Register<Settings>("Settings", settings);
  EXPECT_EQ(Assets::Load<Settings>("Settings"), settings);
  EXPECT_EQ(Assets::Load<Other>("Settings"), nullptr) << "another type answers nothing";
  EXPECT_EQ(Assets::Load<Settings>("Missing"), nullptr);
  auto empty = Assets::LoadOrEmpty<Settings>("Missing");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->volume, 7);
  EXPECT_EQ(Assets::LoadOrEmpty<Settings>("Missing"), empty) << "the fallback is kept";
  ASSERT_NE(Assets::LoadOrEmpty<Other>("Settings"), nullptr);
  EXPECT_EQ(Assets::Load<Settings>("Settings"), settings) << "another type's fallback replaces nothing";
  int made = 0;
  Assets::Register<Settings>("Lazy", std::function<std::shared_ptr<Settings>()>([&] {
                               ++made;
                               // A factory may register further assets, under its own name too.
                               Assets::Register<Other>("Lazy", std::make_shared<Other>());
                               return std::make_shared<Settings>();
                             }));
  EXPECT_EQ(made, 0);
  const auto lazy = Assets::Load<Settings>("Lazy");
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(Assets::Load<Settings>("Lazy"), lazy);
  EXPECT_EQ(made, 1);
  EXPECT_NE(Assets::Load<Other>("Lazy"), nullptr);
}

TEST_F(AssetsTest, FilesByName) {
  struct Case {
    const char* name;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"words/five", std::string("ab\0c", 4)},
      {"words/five.bytes", std::string("ab\0c", 4)},
      {"readme", std::string("hello")},
      {"missing", std::nullopt},
      {"../etc/passwd", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"words/../readme", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Assets::LoadText(c.name), c.expected);
  }
}

}  // namespace
}  // namespace Engine

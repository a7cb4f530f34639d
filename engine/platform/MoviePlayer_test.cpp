#include "engine/platform/MoviePlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testsupport/Mp4.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

TEST(Mp4Length, ReadsTheMovieHeaderAndRefusesWhatIsNotAnMp4) {
  EXPECT_DOUBLE_EQ(*ReadMp4Length(Testing::MakeMp4(12.5)), 12.5);
  EXPECT_DOUBLE_EQ(*ReadMp4Length(Testing::MakeMp4(30, 1)), 30.0);
  const Bytes good = Testing::MakeMp4(3);
  // Every truncation is refused, never read past its end.
  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(ReadMp4Length(std::span(good.data(), n))) << n;
  }
  Bytes png{0x89, 'P', 'N', 'G', 0, 0, 0, 0};
  EXPECT_FALSE(ReadMp4Length(png));
  Bytes huge = good;
  huge[0] = 0xFF;  // the first box claims more than the file holds
  EXPECT_FALSE(ReadMp4Length(huge));
}

class MoviePlayerTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetPlatformForTests();
  }
  void TearDown() override {
    ResetPlatformForTests();
    EngineFixture::TearDown();
  }
  Testing::TempFolder folder;
};

TEST_F(MoviePlayerTest, PlaysForTheHeadersLengthOfRealTime) {
  const std::string path = folder / "a.mp4";
  ASSERT_TRUE(Files::ReplaceAtomically(path, Testing::MakeMp4(2)));
  auto playback = Handheld::PlayFullScreenMovie(path, Color(0, 0, 0, 1), FullScreenMovieControlMode::Hidden,
                                                FullScreenMovieScalingMode::AspectFit);
  EXPECT_TRUE(playback->Played());
  EXPECT_EQ(Handheld::Current(), playback);
  Step(1.9);
  EXPECT_FALSE(playback->IsDone());
  Step(0.2);
  EXPECT_TRUE(playback->IsDone());
  EXPECT_EQ(Handheld::Current(), nullptr);
  EXPECT_EQ(Handheld::CallLog(), std::vector<std::string>{"PlayFullScreenMovie(" + path + ")"});
}

TEST_F(MoviePlayerTest, AFileThatIsNotAnMp4EndsAtOnceUnplayed) {
  const std::string path = folder / "b.mp4";
  ASSERT_TRUE(Files::ReplaceAtomically(path, std::string_view("<html>not a movie</html>")));
  for (const std::string& p : {path, folder / "missing.mp4"}) {
    auto playback = Handheld::PlayFullScreenMovie(p, Color(0, 0, 0, 1), FullScreenMovieControlMode::Hidden,
                                                  FullScreenMovieScalingMode::AspectFit);
    EXPECT_TRUE(playback->IsDone());
    EXPECT_FALSE(playback->Played());
  }
}

TEST_F(MoviePlayerTest, AScriptedLengthReplacesTheHeaders) {
  const std::string path = folder / "a.mp4";
  ASSERT_TRUE(Files::ReplaceAtomically(path, Testing::MakeMp4(20)));
  Handheld::ScriptLength(0.5);
  auto playback = Handheld::PlayFullScreenMovie(path, Color(0, 0, 0, 1), FullScreenMovieControlMode::Hidden,
                                                FullScreenMovieScalingMode::AspectFit);
  Step(0.6);
  EXPECT_TRUE(playback->IsDone());
}

}  // namespace
}  // namespace Engine

/*
 * Plays short test clips through Handheld with stepped time and checks what the playback reports
 * and how the picture is sized. The fixture starts each test with no movie and a 540 x 960 screen;
 * Play starts a movie, Step moves time on and Picture finds the shown rectangle by object name.
 * The last test also draws through an offscreen SDL backend and compares the pixels with a stored
 * image.
 */
#include "engine/video/MoviePlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/GoldenImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/testsupport/TestClips.h"

namespace Engine {
namespace {

using Testing::TestClipPath;

std::string Golden(const std::string& name) {
  // WG_TESTDATA, when set, names the folder itself; otherwise the path starts from the source
  // tree.
  const char* dir = std::getenv("WG_TESTDATA");
  return (dir != nullptr ? std::string(dir) : std::string(WG_SOURCE_DIR) + "/engine/video/testdata") + "/" + name;
}

class MoviePlayerTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Handheld::ResetForTests();
    UI::Screen::SetSize(540, 960);
  }
  void TearDown() override {
    // The movie is dropped while the engine is still up, so the base's TearDown comes last.
    Handheld::ResetForTests();
    Input::Reset();
    EngineFixture::TearDown();
  }
  static std::shared_ptr<MoviePlayback> Play(const std::string& path,
                                             FullScreenMovieControlMode controls = FullScreenMovieControlMode::Hidden,
                                             FullScreenMovieScalingMode scaling = FullScreenMovieScalingMode::AspectFit) {
    return Handheld::PlayFullScreenMovie(path, Color(0, 0, 0, 1), controls, scaling);
  }
  static UI::RectTransform* Picture() {
    // These names are the ones PlayFullScreenMovie gives its objects; null means no movie is
    // showing.
    SceneObject* movie = SceneObject::Find("FullScreenMovie");
    SceneObject* picture = movie != nullptr ? movie->FindChild("Picture") : nullptr;
    return picture != nullptr ? picture->GetComponent<UI::RectTransform>() : nullptr;
  }

  HeadlessAudio audio;
  Testing::TempFolder folder;
};

TEST_F(MoviePlayerTest, TheCallReturnsOnceTheMovieHasPlayedToItsEnd) {
  auto playback = Play(TestClipPath("counter"));
  EXPECT_TRUE(playback->Played());
  EXPECT_NEAR(playback->Length(), 3.0, 0.05);
  EXPECT_EQ(Handheld::Current(), playback);
  EXPECT_EQ(Handheld::CallLog(), std::vector<std::string>{"PlayFullScreenMovie(" + TestClipPath("counter") + ")"});
  // 29 steps of 0.1 reach 2.9 of the clip's 3.0 seconds, which leaves 0.1.
  for (int i = 0; i < 29; ++i) Step(0.1);
  EXPECT_FALSE(playback->IsDone());
  EXPECT_NEAR(playback->TimeLeft(), 0.1, 0.01);
  EXPECT_EQ(audio.Lines(AudioEvent::Kind::PlayStream), std::vector<std::string>{"PlayStream FullScreenMovie 1"})
      << "its sound plays through a source of its own";
  // Two steps, so that the end is reached and the object also has time to see it and destroy
  // itself.
  Step(0.1);
  Step(0.1);
  EXPECT_TRUE(playback->IsDone());
  EXPECT_TRUE(playback->Played());
  EXPECT_EQ(Handheld::Current(), nullptr);
  EXPECT_EQ(SceneObject::Find("FullScreenMovie"), nullptr) << "the player's screen is gone";
}

TEST_F(MoviePlayerTest, WhatCannotBePlayedIsDoneAtOnceUnplayed) {
  const std::string page = folder / "page.mp4";
  // A web page saved under a movie's name: the file exists, but no allowed container fits it.
  ASSERT_TRUE(Files::ReplaceAtomically(page, std::string_view("<html>404</html>")));
  const Bytes good = Testing::TestClip("counter");
  const std::string cut = folder / "cut.mp4";
  // The first half keeps enough of the file for it to open, so the damage shows only while
  // playing.
  ASSERT_TRUE(Files::ReplaceAtomically(cut, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))));
  for (const std::string& path : {page, folder / "missing.mp4"}) {
    logs.Clear();
    auto playback = Play(path);
    EXPECT_TRUE(playback->IsDone()) << path;
    EXPECT_FALSE(playback->Played());
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_EQ(Handheld::Current(), nullptr);
  }
  // A movie cut off in its middle plays what it has, then ends as not played.
  logs.Clear();
  auto playback = Play(cut);
  EXPECT_FALSE(playback->IsDone());
  // 40 steps are 4 seconds, more than the whole clip, so a movie that never ends fails the test
  // instead of hanging it.
  for (int i = 0; i < 40 && !playback->IsDone(); ++i) Step(0.1);
  EXPECT_TRUE(playback->IsDone());
  EXPECT_FALSE(playback->Played());
  EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

TEST_F(MoviePlayerTest, ScalingModesPlaceTheWidePictureInThePortraitScreen) {
  // Filling the width takes a factor of 540 / 160 = 3.375 and the height 960 / 60 = 16; the
  // smaller gives 60 * 3.375 = 202.5 high, the larger 160 * 16 = 2560 wide.
  struct Case {
    FullScreenMovieScalingMode mode;
    Vector2 size;
  };
  // The wide clip is 160 x 60; the screen 540 x 960.
  for (const Case& c : {Case{FullScreenMovieScalingMode::AspectFit, {540, 202.5f}},
                        Case{FullScreenMovieScalingMode::AspectFill, {2560, 960}},
                        Case{FullScreenMovieScalingMode::Fill, {540, 960}},
                        Case{FullScreenMovieScalingMode::None, {160, 60}}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Handheld::ResetForTests();
    // The old movie's object goes in a step; without one, Picture could still find it by its name.
    Step();
    auto playback = Play(TestClipPath("wide"), FullScreenMovieControlMode::Hidden, c.mode);
    Step(0.1);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_FLOAT_EQ(Picture()->sizeDelta().x, c.size.x);
    EXPECT_FLOAT_EQ(Picture()->sizeDelta().y, c.size.y);
  }
  UI::Screen::SetSize(960, 540);
  Step(0.1);
  EXPECT_FLOAT_EQ(Picture()->sizeDelta().x, 160) << "a resized screen is followed";
}

TEST_F(MoviePlayerTest, OnlyModesWithControlsCanBeCutShort) {
  struct Case {
    FullScreenMovieControlMode mode;
    bool cancels;
  };
  for (const Case& c : {Case{FullScreenMovieControlMode::Hidden, false}, Case{FullScreenMovieControlMode::Minimal, true},
                        Case{FullScreenMovieControlMode::CancelOnInput, true}, Case{FullScreenMovieControlMode::Full, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Handheld::ResetForTests();
    auto playback = Play(TestClipPath("counter"), c.mode);
    Step(0.1);
    // One step with the key down is enough, as Update asks for the press and not for a held key.
    Input::SetKey(KeyCode::Escape, true);
    Step(0.1);
    Input::SetKey(KeyCode::Escape, false);
    Step(0.1);
    EXPECT_EQ(playback->IsDone(), c.cancels);
    // A movie the user ends still counts as played, since Update calls Finish with failed false.
    EXPECT_TRUE(playback->Played() || !c.cancels);
  }
}

// In the portrait window the wide movie fills the width, centred, with black above and below.
TEST_F(MoviePlayerTest, AWideMovieIsLetterboxedInThePortraitWindow) {
  SdlOptions options;
  options.offscreen = true;
  options.audio = false;
  auto backend = SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  UI::Screen::SetSize(540, 960);
  auto playback = Play(TestClipPath("wide"));
  // Moves half a second in, so a decoded picture is there to draw.
  Step(0.5);
  const std::string shot = folder / "letterbox.png";
  backend->ScreenshotAfter(1, shot);
  Engine::Run(*backend, 2);
  ASSERT_TRUE(backend->screenshotWritten());
  EXPECT_TRUE(Testing::MatchesGolden(shot, Golden("movie_letterbox.png"), 0.01, 16));
  const auto image = DecodeImage(*Files::ReadAll(shot));
  ASSERT_TRUE(image.has_value());
  // Gives the red byte of a pixel: four bytes each, 540 pixels to a row.
  auto at = [&](int x, int y) { return image->rgba[(static_cast<std::size_t>(y) * 540 + x) * 4]; };
  // The picture is 202.5 high and centred, so it runs from 378.75 to 581.25: rows 300 and 660 lie
  // in the bars and row 480 inside it.
  EXPECT_EQ(at(270, 300), 0) << "black above";
  EXPECT_EQ(at(270, 660), 0) << "black below";
  EXPECT_GT(at(530, 480), 200) << "the picture's white bar at the right edge";
}

}  // namespace
}  // namespace Engine

#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/GoldenImage.h"
#include "engine/ui/Texture.h"
#include "engine/video/VideoClip.h"

namespace Engine {
namespace {

std::string Clip(const std::string& name) { return std::string(WG_TEST_CLIPS) + "/" + name + ".mp4"; }

std::string Golden(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return (dir != nullptr ? std::string(dir) : std::string(WG_SOURCE_DIR) + "/engine/video/testdata") + "/" + name;
}

TEST(VideoClipTest, ReadsWhatTheContainerSays) {
  struct Case {
    const char* name;
    double length;
    int width, height;
    double frameRate;
    bool hasAudio;
  };
  for (const Case& c : {Case{"counter", 3, 96, 64, 10, true}, Case{"wide", 2, 160, 60, 10, false},
                        Case{"portrait", 10, 540, 960, 30, true}}) {
    SCOPED_TRACE(c.name);
    VideoClip clip(Clip(c.name));
    EXPECT_TRUE(clip.IsPlayable()) << clip.error();
    EXPECT_NEAR(clip.length(), c.length, 0.05);
    EXPECT_EQ(clip.width(), c.width);
    EXPECT_EQ(clip.height(), c.height);
    EXPECT_DOUBLE_EQ(clip.frameRate(), c.frameRate);
    EXPECT_EQ(clip.hasAudio(), c.hasAudio);
    EXPECT_EQ(clip.name(), c.name);
  }
}

class VideoPlayerTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    audio = std::make_unique<HeadlessAudio>();
  }
  void TearDown() override {
    audio.reset();
    EngineFixture::TearDown();
  }

  VideoPlayer& MakePlayer(const std::string& clip, bool withSound = true) {
    auto object = SceneObject::Create("Screen");
    if (withSound) object->AddComponent<AudioSource>().SetPlayOnAwake(false);
    auto& player = object->AddComponent<VideoPlayer>();
    player.playOnAwake = false;
    player.renderMode = VideoRenderMode::APIOnly;
    player.SetClip(VideoClip::Load(clip));
    return player;
  }

  // Steps the clock in tenths of a second: one frame of a 10 fps clip each.
  void Tenths(int n) {
    for (int i = 0; i < n; ++i) Step(0.1);
  }

  std::unique_ptr<HeadlessAudio> audio;
  Testing::TempFolder folder;
};

// The frame counter clip shows frame 15 at 1.5 s: the picture is the decoded
// frame due then, rows the right way up, colours within the codec's loss.
TEST_F(VideoPlayerTest, TheFrameDueAtATimeMatchesItsGolden) {
  VideoPlayer& player = MakePlayer(Clip("counter"));
  player.Play();
  ASSERT_TRUE(player.isPlaying());
  ASSERT_NE(player.texture(), nullptr);
  EXPECT_EQ(player.framesShown(), 1) << "the first frame shows at once";
  Tenths(15);
  EXPECT_NEAR(player.time(), 1.5, 1e-4);
  EXPECT_EQ(player.framesShown(), 16);
  const UI::Texture& picture = *player.texture();
  ASSERT_EQ(picture.width(), 96);
  ASSERT_EQ(picture.height(), 64);
  UI::Texture2D copy(96, 64);
  copy.SetPixels32(picture.GetPixels32());
  const std::string shot = folder / "counter15.png";
  ASSERT_TRUE(Files::ReplaceAtomically(shot, copy.EncodeToPNG()));
  // Decoding is exact; the tolerance covers the colour conversion's rounding.
  constexpr int kTolerance = 12;
  EXPECT_TRUE(Testing::MatchesGolden(shot, Golden("counter_frame15.png"), 0.02, kTolerance));

  // The next frame does not pass for it: the gradient strip scrolls each frame.
  const auto golden = DecodeImage(*Files::ReadAll(Golden("counter_frame15.png")));
  ASSERT_TRUE(golden.has_value());
  Step(0.1);
  Image next{96, 64, {}};
  player.texture()->GetRgbaTopDown(next.rgba);
  EXPECT_GT(Testing::DifferentPixels(next, *golden, kTolerance), 0.05);
}

// 540 is no multiple of the converter's block width: its rows must not spill
// into each other or past the frame (the sanitizer build watches).
TEST_F(VideoPlayerTest, AWindowSizedPortraitMovieConvertsRowByRow) {
  VideoPlayer& player = MakePlayer(Clip("portrait"));
  player.Play();
  for (int i = 0; i < 6; ++i) Step(1.0 / 30);
  EXPECT_EQ(player.framesShown(), 7);
  const UI::Texture& picture = *player.texture();
  ASSERT_EQ(picture.width(), 540);
  // The test picture's top-left corner is its black bar; its top-right the white one.
  const Color32 left = picture.GetPixel32(2, 959), right = picture.GetPixel32(537, 959);
  EXPECT_LT(left.r + left.g + left.b, 60);
  EXPECT_GT(right.r + right.g + right.b, 600);
}

TEST_F(VideoPlayerTest, PlaysToTheEndOnceAndLoopsWhenAsked) {
  VideoPlayer& player = MakePlayer(Clip("counter"));
  std::vector<double> ends;
  player.loopPointReached.Add([&](VideoPlayer& p) { ends.push_back(Time::time()); });
  player.Play();
  Tenths(29);
  EXPECT_TRUE(player.isPlaying());
  Tenths(2);
  EXPECT_FALSE(player.isPlaying());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], 3.0, 0.11);
  Tenths(5);
  EXPECT_EQ(ends.size(), 1u) << "an ended player stays ended";

  player.isLooping = true;
  player.Play();
  Tenths(31);
  EXPECT_TRUE(player.isPlaying()) << "a looping player starts again";
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_LT(player.time(), 0.5);
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(VideoPlayerTest, PauseAndAStoppedClockHoldThePictureAndTheSound) {
  VideoPlayer& player = MakePlayer(Clip("counter"));
  player.Play();
  Tenths(10);
  const auto version = player.texture()->version();
  const std::vector<Color32> held = player.texture()->GetPixels32();

  player.Pause();
  EXPECT_TRUE(player.isPaused());
  Tenths(5);
  EXPECT_NEAR(player.time(), 1.0, 1e-4);
  EXPECT_EQ(player.texture()->version(), version);
  player.Play();
  Tenths(3);
  EXPECT_NEAR(player.time(), 1.3, 1e-4);
  EXPECT_NE(player.texture()->GetPixels32(), held);

  Time::SetTimeScale(0);
  const auto stood = player.texture()->version();
  Tenths(5);
  EXPECT_NEAR(player.time(), 1.3, 1e-4) << "time scale 0 holds the movie";
  EXPECT_EQ(player.texture()->version(), stood);
  Time::SetTimeScale(1);
  Tenths(1);
  EXPECT_NEAR(player.time(), 1.4, 1e-4);
  EXPECT_EQ(audio->Lines(AudioEvent::Kind::Pause),
            (std::vector<std::string>{"Pause Screen on", "Pause Screen off", "Pause Screen on", "Pause Screen off"}));
}

TEST_F(VideoPlayerTest, StopAndASecondPlayStartFromTheBeginning) {
  VideoPlayer& player = MakePlayer(Clip("counter"));
  player.Play();
  const std::vector<Color32> first = player.texture()->GetPixels32();
  Tenths(20);
  EXPECT_NE(player.texture()->GetPixels32(), first);
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.time(), 0);
  player.Play();
  EXPECT_EQ(player.texture()->GetPixels32(), first) << "the first frame again";
  Tenths(31);
  EXPECT_FALSE(player.isPlaying()) << "the second play lasts the whole clip";
  EXPECT_EQ(audio->Lines(AudioEvent::Kind::PlayStream), (std::vector<std::string>{"PlayStream Screen 1", "PlayStream Screen 1"}));
  EXPECT_EQ(audio->Lines(AudioEvent::Kind::Stop), (std::vector<std::string>{"Stop Screen", "Stop Screen"}));
}

// The tone decoded from the file, resampled from 48 kHz to the mixer's format,
// is what the device reads from the source's stream.
TEST_F(VideoPlayerTest, TheSoundReachesTheMixerThroughTheAudioSource) {
  VideoPlayer& player = MakePlayer(Clip("counter"));
  player.Play();
  ASSERT_NE(player.audioStream(), nullptr);
  EXPECT_EQ(player.audioStream()->rate(), 44100);
  EXPECT_EQ(player.audioStream()->channels(), 2);
  std::size_t heard = 0;
  for (int i = 0; i < 10; ++i) {
    Step(0.1);
    heard += audio->PullStreams(4410);
  }
  EXPECT_GT(heard, 30000u) << "most of a second of sound";
  // ffmpeg's sine source is at an eighth of full scale; mono goes to both
  // sides 3 dB down.
  EXPECT_NEAR(player.audioStream()->PeakRead(), 32767 / 8 * 0.707, 500);

  VideoPlayer& silent = MakePlayer(Clip("wide"));
  silent.Play();
  EXPECT_EQ(silent.audioStream(), nullptr) << "a clip without sound makes no stream";
}

// In the mixer (SDL's file-writing driver stands in for a sound card): the
// source's volume and the listener's master volume reach the movie's sound.
TEST_F(VideoPlayerTest, TheMasterVolumeAppliesToTheMoviesSound) {
  audio.reset();
  const std::string out = folder / "mixed.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  auto mixer = SdlAudio::Open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(mixer, nullptr);
  VideoPlayer& player = MakePlayer(Clip("counter"));
  player.Play();
  ASSERT_NE(player.audioStream(), nullptr);
  ASSERT_EQ(player.audioStream()->rate(), mixer->SampleRate());
  // The mixer takes the sound in real time; the game's clock barely moves meanwhile.
  auto waitForSound = [&](std::uint64_t frames) {
    ASSERT_NE(player.audioStream(), nullptr);
    const std::uint64_t until = player.audioStream()->FramesRead() + frames;
    for (int i = 0; i < 400 && player.audioStream() && player.audioStream()->FramesRead() < until; ++i) {
      Step(0.001);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  waitForSound(8000);
  AudioListener::SetVolume(0);
  waitForSound(8000);
  mixer.reset();
  const auto bytes = Files::ReadAll(out);
  ASSERT_TRUE(bytes.has_value());
  const auto* samples = reinterpret_cast<const std::int16_t*>(bytes->data());
  const std::size_t count = bytes->size() / 2;
  int loud = 0, lastLoud = -1;
  for (std::size_t i = 0; i < count; ++i) {
    if (std::abs(samples[i]) > 2000) {
      ++loud;
      lastLoud = static_cast<int>(i);
    }
  }
  EXPECT_GT(loud, 1000) << "the tone was mixed";
  EXPECT_LT(lastLoud, static_cast<int>(count) - 4000) << "and silent once the master volume was 0";
  AudioListener::ResetForTests();
}

// Whatever is wrong with the file, Play returns, the player ends with one error
// in the log and one errorReceived, and the game goes on.
TEST_F(VideoPlayerTest, BrokenFilesEndPlaybackWithOneError) {
  const Bytes good = *Files::ReadAll(Clip("counter"));
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes headless(good.begin(), good.begin() + 600);
  Bytes damaged = good;
  for (std::size_t i = good.size() / 3; i < good.size() * 2 / 3; ++i) damaged[i] = static_cast<std::uint8_t>(i * 7919);
  Bytes index = good;  // the movie's index comes first: break its sample tables
  for (std::size_t i = 200; i < 1200 && i < index.size(); ++i) index[i] = 0xFF;
  const std::string html = "<!DOCTYPE html><html><body>404 Not Found</body></html>";
  struct Case {
    const char* name;
    Bytes bytes;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"error page", Bytes(html.begin(), html.end()), "cannot be played: it is not a movie file"},
      {"empty", Bytes{}, "cannot be played: it is not a movie file"},
      {"cut in half", truncated, "stopped playing: it ends after 1.5 of its 3.0 seconds"},
      {"cut in its index", headless, "cannot be played: it is cut short"},
      {"garbled middle", damaged, "stopped playing: it is damaged"},
      {"broken index", index, "cannot be played: it holds no picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    const std::string path = folder / (std::string(c.name) + ".mp4");
    ASSERT_TRUE(Files::ReplaceAtomically(path, c.bytes));
    VideoPlayer& player = MakePlayer(path);
    int errors = 0;
    player.errorReceived.Add([&](VideoPlayer&, const std::string&) { ++errors; });
    player.Play();
    for (int i = 0; i < 40 && player.isPlaying(); ++i) Step(0.1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "The video \"" + path + "\" " + c.why))
        << logs.Messages(LogLevel::Error)[0];
    player.gameObject().SetActive(false);
  }
  logs.Clear();
  VideoPlayer& missing = MakePlayer(folder / "nothing.mp4");
  missing.Play();
  EXPECT_FALSE(missing.isPlaying());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot be played: the file does not exist"));
}

}  // namespace
}  // namespace Engine

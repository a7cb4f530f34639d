#include "engine/backend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/testsupport/SilentWav.h"
#include "engine/core/Engine.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"

namespace Engine {
namespace {

using Testing::SilentWav;

// Sound runs where an audio device opens (SDL's dummy device stands in for one) and is
// off, without complaint, where none does.
TEST(SdlAudioTest, PlaysLoadedSoundsAndIsOffWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(SdlAudio::Open(), nullptr);

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = SdlAudio::Open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->Load("click", SilentWav(2205)));
  EXPECT_FALSE(audio->Load("broken", Bytes{'R', 'I', 'F', 'F', 1, 2, 3}));
  EXPECT_FALSE(audio->Load("empty", Bytes{}));
  EXPECT_TRUE(audio->Play("click", 0.5f));
  EXPECT_TRUE(audio->Load("click", SilentWav(100))) << "a sound loaded again replaces the old one";
  EXPECT_TRUE(audio->Play("click", 7.0f));
  EXPECT_FALSE(audio->Play("broken"));
  EXPECT_FALSE(audio->Play("unknown"));
  audio->StopAll();
}

// The device opens with the output settings of the moment, clamped to what it can take.
TEST(SdlAudioTest, OpensWithTheOutputSettings) {
  struct Case {
    int rate, speakerMode, buffer;
    int openedRate, openedChannels;
  };
  const Case cases[] = {
      {22050, 1, 512, 22050, 1},
      {48000, 5, 4096, 48000, 6},
      {1000, 0, -7, 8000, 2},          // too low a rate, raw output, a nonsense buffer
      {2000000000, 99, 1 << 30, 192000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    QualitySettings::Current().outputSampleRate = c.rate;
    QualitySettings::Current().speakerMode = c.speakerMode;
    QualitySettings::Current().dspBufferSize = c.buffer;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlAudio::Open();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->SampleRate(), c.openedRate);
    EXPECT_EQ(audio->ChannelCount(), c.openedChannels);
  }
  QualitySettings::ResetForTests();
  EXPECT_EQ(QualitySettings::Current().OutputBufferFrames(), 1024);
  QualitySettings::Current().dspBufferSize = 1000;
  EXPECT_EQ(QualitySettings::Current().OutputBufferFrames(), 1024) << "rounded up to a power of two";
  QualitySettings::ResetForTests();
}

// Sources reach the mixer through the device: a clip decodes on first play (WAV and
// OGG), the main voice and one-shots take channels, and Stop frees them all.
TEST(SdlAudioTest, SourcesPlayClipsThroughTheMixer) {
  Engine::ResetCoreForTests();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = SdlAudio::Open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(AudioDevice::Current(), audio.get());

  auto object = SceneObject::Create("Speaker");
  auto& source = object->AddComponent<AudioSource>();
  auto wav = std::make_shared<AudioClip>("beep", SilentWav(22050));
  auto ogg = Files::ReadAll(std::string(WG_SOURCE_DIR) + "/engine/audio/testdata/tone.ogg");
  ASSERT_TRUE(ogg.has_value());
  auto tone = std::make_shared<AudioClip>("tone", *ogg);
  auto broken = std::make_shared<AudioClip>("broken", Bytes{'R', 'I', 'F', 'F', 1});

  source.SetClip(wav);
  source.SetLoop(true);
  source.Play();
  EXPECT_EQ(audio->ChannelsOf(source), 1);
  source.Play();
  EXPECT_EQ(audio->ChannelsOf(source), 1) << "a new Play replaces the main voice";
  source.PlayOneShot(tone, 0.5f);
  EXPECT_EQ(audio->ChannelsOf(source), 2) << "the OGG clip decoded and plays beside it";
  source.PlayOneShot(broken);
  EXPECT_EQ(audio->ChannelsOf(source), 2);
  source.SetVolume(0.25f);
  AudioListener::SetPause(true);
  source.PlayOneShot(wav);
  EXPECT_EQ(audio->ChannelsOf(source), 3) << "started paused, it waits";
  AudioListener::SetPause(false);
  AudioListener::SetVolume(0.5f);
  source.Stop();
  EXPECT_EQ(audio->ChannelsOf(source), 0);

  audio.reset();
  EXPECT_EQ(AudioDevice::Current(), nullptr);
  AudioListener::ResetForTests();
  Engine::Shutdown();
  Engine::ResetCoreForTests();
}

}  // namespace
}  // namespace Engine

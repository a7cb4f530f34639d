#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/testsupport/SilentWav.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

using Lines = std::vector<std::string>;

using Testing::SilentWav;

TEST(AudioClipTest, LengthComesFromTheHeader) {
  EXPECT_NEAR(AudioClip("a", SilentWav(2000, 8000, 1, true)).length(), 0.25f, 1e-6f);
  EXPECT_NEAR(AudioClip("b", SilentWav(66150, 44100, 2)).length(), 1.5f, 1e-6f);
  auto ogg = Files::ReadAll(std::string(WG_SOURCE_DIR) + "/engine/audio/testdata/tone.ogg");
  ASSERT_TRUE(ogg.has_value());
  EXPECT_NEAR(AudioClip("tone", *ogg).length(), 0.5f, 1e-3f) << "sox: 0.5 s of sine at 8 kHz";

  // Damaged headers: no length, never a read past the end.
  Bytes wav = SilentWav(8000, 8000, 1, true);
  for (std::size_t cut : {4u, 12u, 20u, 30u, 44u}) {
    Bytes part(wav.begin(), wav.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_GE(AudioClip::LengthOf(part), 0.0f) << cut;
  }
  EXPECT_EQ(AudioClip::LengthOf(Bytes{'O', 'g', 'g', 'S'}), 0.0f);
  EXPECT_EQ(AudioClip::LengthOf(Bytes{1, 2, 3}), 0.0f);
  EXPECT_EQ(AudioClip("silent", 2.0f).length(), 2.0f);
  EXPECT_NE(AudioClip("x", 1.0f).id(), AudioClip("x", 1.0f).id());
}

class AudioSourceTest : public Testing::EngineFixture {
 protected:
  AudioSource& NewSource(const std::string& name, bool playOnAwake = false) {
    auto object = SceneObject::Create(name);
    auto& source = object->AddComponent<AudioSource>();
    source.SetPlayOnAwake(playOnAwake);
    return source;
  }
  HeadlessAudio audio;
};

TEST_F(AudioSourceTest, RecordsPlaysStopsAndVolumeChangesInOrder) {
  auto music = std::make_shared<AudioClip>("Theme", 2.0f);
  auto click = std::make_shared<AudioClip>("Click", 0.1f);
  AudioSource& source = NewSource("Music");
  source.SetClip(music);
  source.SetVolume(0.5f);
  source.Play();
  source.PlayOneShot(click, 0.5f);
  source.SetVolume(0.5f);  // unchanged: nothing reaches the device
  source.SetVolume(3.0f);  // clamped
  source.SetPitch(1.5f);
  source.Stop();
  source.Stop();  // nothing sounds any more
  EXPECT_EQ(audio.Lines(), (Lines{"Volume Music 0.5", "Play Music Theme 0.5", "PlayOneShot Music Click 0.25",
                                  "Volume Music 1", "Pitch Music 1.5", "Stop Music"}));
  EXPECT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOrUntilStoppedWhenLooping) {
  AudioSource& source = NewSource("Music");
  source.SetClip(std::make_shared<AudioClip>("Theme", 1.0f));
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Step(0.5);
  EXPECT_TRUE(source.isPlaying());
  Step(0.6);
  EXPECT_FALSE(source.isPlaying());
  source.Stop();
  EXPECT_EQ(audio.Lines(), (Lines{"Play Music Theme 1"})) << "a finished clip needs no stop";

  source.SetLoop(true);
  source.Play();
  Step(10.0);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.Lines().back(), "Stop Music");
}

TEST_F(AudioSourceTest, ScheduledStartsAndEndsFollowTheAudioClock) {
  AudioSource& source = NewSource("Music");
  source.SetClip(std::make_shared<AudioClip>("Theme", 10.0f));
  const double now = AudioListener::dspTime();
  source.SetTime(2.0f);
  source.PlayScheduled(now + 1.0);
  EXPECT_TRUE(source.isPlaying()) << "scheduled counts as playing";
  EXPECT_FLOAT_EQ(source.time(), 2.0f) << "waits at its start position";
  Step(1.5);
  EXPECT_NEAR(source.time(), 2.5f, 1e-4f);
  source.SetScheduledEndTime(AudioListener::dspTime() + 0.25);
  Step(0.2);
  EXPECT_TRUE(source.isPlaying());
  Step(0.1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(source.time(), 2.75f, 1e-4f) << "the position stands at the scheduled end";
  ASSERT_EQ(audio.Lines().size(), 2u);
  EXPECT_EQ(audio.Lines()[0].substr(0, 28), "PlayScheduled Music Theme 1 ");
  EXPECT_NE(audio.Lines()[0].find(" from 2"), std::string::npos);
  EXPECT_EQ(audio.events()[0].at, now + 1.0);
  EXPECT_EQ(audio.events()[1].kind, AudioEvent::Kind::ScheduledEnd);

  // A start already past begins now, as far in as the clock has gone.
  source.Stop();
  audio.Clear();
  source.PlayScheduled(AudioListener::dspTime() - 0.5);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
  EXPECT_NEAR(audio.events()[0].offset, 0.5f, 1e-4f);
  source.SetTime(4.0f);
  EXPECT_NEAR(source.time(), 4.0f, 1e-4f);
  EXPECT_EQ(audio.Lines().back(), "Seek Music 4");
}

TEST_F(AudioSourceTest, PlaysOnAwakeStopsWhenDisabledAndRefusesWhileInactive) {
  auto clip = std::make_shared<AudioClip>("Wind", 5.0f);
  auto object = SceneObject::Create("Ambience");
  object->SetActive(false);
  auto& source = object->AddComponent<AudioSource>();
  source.SetClip(clip);
  source.Play();
  source.PlayOneShot(clip);
  EXPECT_TRUE(audio.Lines().empty()) << "an inactive source plays nothing";
  object->SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.Lines(), (Lines{"Play Ambience Wind 1", "Stop Ambience"}));

  AudioSource& none = NewSource("NoClip", true);
  none.Play();
  EXPECT_FALSE(none.isPlaying());
  EXPECT_EQ(audio.Lines().size(), 2u);
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsTheClipsClock) {
  AudioSource& source = NewSource("Music");
  source.SetClip(std::make_shared<AudioClip>("Theme", 1.0f));
  source.Play();
  Step(0.5);
  AudioListener::SetPause(true);
  AudioListener::SetPause(true);
  Step(5.0);
  EXPECT_TRUE(source.isPlaying()) << "half of it is still to come";
  AudioListener::SetPause(false);
  Step(0.4);
  EXPECT_TRUE(source.isPlaying());
  Step(0.2);
  EXPECT_FALSE(source.isPlaying());
  AudioListener::SetVolume(0.5f);
  AudioListener::SetVolume(-1.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(audio.Lines(), (Lines{"Play Music Theme 1", "ListenerPause on", "ListenerPause off", "ListenerVolume 0.5",
                                  "ListenerVolume 0"}));
}

TEST_F(AudioSourceTest, LoadsClipsFromAssetFilesByName) {
  Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/engine/audio/testdata");
  auto tone = AudioClip::Load("tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->name(), "tone");
  EXPECT_EQ(AudioClip::Load("tone"), tone) << "loaded once, then shared";
  EXPECT_EQ(AudioClip::Load("missing"), nullptr);
  EXPECT_EQ(AudioClip::Load("../testdata/tone"), nullptr);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

class AudioPauseTest : public Testing::EngineFixture {
 protected:
  HeadlessAudio audio;
};

TEST_F(AudioPauseTest, PauseHoldsTheClipWhereItStands) {
  auto object = SceneObject::Create("Music");
  auto& source = object->AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(std::make_shared<AudioClip>("Theme", 2.0f));
  source.UnPause();  // nothing paused: nothing sent
  source.Play();
  Step(1.0);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  Step(5.0);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying()) << "one second of the clip is left after the pause";
  Step(1.5);
  EXPECT_FALSE(source.isPlaying());
  source.Pause();  // not playing: nothing sent
  EXPECT_EQ(audio.Lines(), (std::vector<std::string>{"Play Music Theme 1", "Pause Music on", "Pause Music off"}));
}

}  // namespace
}  // namespace Engine

/*
 * Drives a MusicPlayer through stepped time and checks the volume, the clip and the events logged
 * for the source. The tests cover a change of clips, a Play of the clip already playing, and a
 * fade to silence across a pause.
 */
#include "core/audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include "base/components/GamePause.h"
#include "core/testing/SoundTestSupport.h"

namespace Tarvo::Framework::Audio {
namespace {

using Testing::Lines;

class MusicPlayerTest : public Testing::SoundFixture {
 protected:
  MusicPlayer& NewPlayer() {
    Engine::SceneObject& object = NewObject("Music");
    auto& player = object.AddComponent<MusicPlayer>();
    object.SetActive(true);
    return player;
  }
};

TEST_F(MusicPlayerTest, SwapsTheClipAfterTheFadeAndFadesItIn) {
  MusicPlayer& player = NewPlayer();
  auto theme = Clip("Theme", 60);
  player.Audio()->SetVolume(0.2f);
  audio.Clear();
  // Nothing is playing yet, so the 3 s fade-out is replaced by 0 and the clip starts on the first
  // step. The 2 s fade-in then stands at 0.5 after 1 s.
  player.Play(theme, 1, 2, 3);
  EXPECT_TRUE(audio.Lines().empty()) << "nothing plays: the clip changes on the next frame";
  Step(0.1);
  EXPECT_EQ(audio.Lines(), (Lines{"Volume Music 0", "Play Music Theme 0"}));
  EXPECT_EQ(player.LastClip(), theme);
  Step(1.0);
  EXPECT_NEAR(player.Audio()->volume(), 0.5f, 1e-4f);
  Step(1.0);
  EXPECT_FLOAT_EQ(player.Audio()->volume(), 1.0f);

  // Another clip: the present one fades out over 3 s first.
  auto battle = Clip("Battle", 60);
  audio.Clear();
  player.Play(battle, 0.5f, 1, 3);
  Step(1.5);
  EXPECT_NEAR(player.Audio()->volume(), 0.5f, 1e-4f);
  EXPECT_EQ(player.LastClip(), theme);
  Step(1.5);
  Lines lines = audio.Lines();
  ASSERT_GE(lines.size(), 3u);
  // Just the last three lines are compared, as volume changes of the fade come before them. Their
  // order matters: silence, stop, then the new clip.
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"Volume Music 0", "Stop Music", "Play Music Battle 0"}));
}

TEST_F(MusicPlayerTest, PlayingTheSameClipOnlyFadesItOutAndIn) {
  MusicPlayer& player = NewPlayer();
  auto theme = Clip("Theme", 60);
  player.Play(theme, 1, 0, 0);
  // The first step starts the clip at volume 0; the second finishes the zero-length fade-in at 1.
  Step(0.1);
  Step(0.1);
  EXPECT_EQ(player.Audio()->volume(), 1.0f);
  player.Play(theme, 1, 1, 1);
  Step(1.0);
  EXPECT_EQ(player.Audio()->volume(), 0.0f);
  // The fade-in began on the step that reached 0, so half of its 1 s gives 0.5.
  Step(0.5);
  EXPECT_NEAR(player.Audio()->volume(), 0.5f, 1e-4f);
  EXPECT_EQ(audio.Lines(Engine::AudioEvent::Kind::Play).size(), 1u) << "started once, never restarted";
  EXPECT_TRUE(player.Audio()->isPlaying());
}

TEST_F(MusicPlayerTest, FadingToSilenceStopsAndPauseHolds) {
  MusicPlayer& player = NewPlayer();
  player.Play(Clip("Theme", 60), 1, 0, 0);
  Step(0.1);
  Step(0.1);
  player.FadeTo(0, 1);
  GamePause::Paused = true;
  Step(5.0);
  EXPECT_EQ(player.Audio()->volume(), 1.0f) << "paused: the fade waits (on scaled time it goes on)";
  GamePause::Paused = false;
  // The fade of 1 s began 5.1 s ago, so t is past 1 and the volume goes straight to 0, which also
  // stops the source.
  Step(0.1);
  EXPECT_EQ(player.Audio()->volume(), 0.0f) << "the time spent paused counted: the fade is over";
  EXPECT_FALSE(player.Audio()->isPlaying());
  EXPECT_EQ(audio.Lines().back(), "Stop Music");
}

}  // namespace
}  // namespace Tarvo::Framework::Audio

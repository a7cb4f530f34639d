/*
 * Checks when each volume follower writes to its source and with what value. The fixture records
 * each volume change as a line, so the expected lists show both the numbers and the writes that
 * must not happen. Frames are stepped by hand to control fades and smoothing.
 */
#include "core/audio/SoundVolume.h"

#include <gtest/gtest.h>

#include "base/components/GamePause.h"
#include "core/animation/Fading.h"
#include "core/testing/SoundTestSupport.h"

namespace Tarvo::Framework::Audio {
namespace {

using Testing::Lines;

class SoundVolumeTest : public Testing::SoundFixture {};

TEST_F(SoundVolumeTest, SoundVolumeSetsTheUsersVolumeWhenEnabled) {
  Global& root = NewRoot();
  root.Settings().SetMusicVolume(0.5f);
  Engine::SceneObject& music = NewObject("Music");
  auto& follower = music.AddComponent<SoundVolume>();
  follower.Category = SoundCategory::Music;
  follower.VolumeFactor = 0.5f;
  music.SetActive(true);
  root.Settings().SetMusicVolume(1.0f);
  // The music volume 0.5 times the factor 0.5 gives 0.25, and the later change to 1 adds no line.
  EXPECT_EQ(audio.Lines(), (Lines{"Volume Music 0.25"})) << "later changes are not followed";
}

TEST_F(SoundVolumeTest, FadingSoundVolumeFollowsTheFader) {
  Engine::SceneObject& wind = NewObject("Wind");
  auto& fader = wind.AddComponent<Fading>();
  fader.StartValue = 0;
  wind.AddComponent<FadingSoundVolume>().VolumeFactor = 0.8f;
  wind.SetActive(true);
  fader.FadeToOne(1, false);
  Step(0.5);
  Step(0.5);
  // There is no root, so the volume is 0.8 times the fader's alpha of 0, 0.5 and 1.
  EXPECT_EQ(audio.Lines(), (Lines{"Volume Wind 0", "Volume Wind 0.4", "Volume Wind 0.8"}));
}

TEST_F(SoundVolumeTest, DynamicSoundVolumeStartsSilentAndFollowsEveryUnpausedFrame) {
  Global& root = NewRoot();
  Engine::SceneObject& ambience = NewObject("Ambience");
  auto& follower = ambience.AddComponent<DynamicSoundVolume>();
  ambience.SetActive(true);
  EXPECT_EQ(follower.CurrentVolume(), 0.0f);
  EXPECT_EQ(follower.Audio(), ambience.GetComponent<Engine::AudioSource>());
  // Awake writes the silent start before any frame has run.
  EXPECT_EQ(audio.Lines(), (Lines{"Volume Ambience 0"}));

  GamePause::Paused = true;
  Step();
  EXPECT_EQ(follower.CurrentVolume(), 0.0f) << "nothing changes while paused";
  // The flag is static, so it has to be cleared before the follower can move again.
  GamePause::Paused = false;
  Step();
  EXPECT_EQ(follower.CurrentVolume(), 1.0f) << "without fading it jumps to the target";
  root.Settings().SetFxVolume(0.5f);
  Step();
  EXPECT_EQ(audio.Lines(), (Lines{"Volume Ambience 0", "Volume Ambience 1", "Volume Ambience 0.5"}));

  // The scene loader's fade-out: smoothing on, factor 0, a glide to silence.
  follower.FadingEnable = true;
  follower.Fading.SmoothTime = 0.2f;
  // Relink applies the current 0.5 and not the target, so the glide to 0 starts from there.
  follower.Relink();
  follower.VolumeFactor = 0;
  Step(0.1);
  const float partway = follower.CurrentVolume();
  EXPECT_GT(partway, 0.0f);
  EXPECT_LT(partway, 0.5f);
  // Smoothing only approaches its target, so the end is checked with a tolerance.
  StepFrames(120);
  EXPECT_NEAR(follower.CurrentVolume(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Tarvo::Framework::Audio

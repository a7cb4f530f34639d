#include "effects/sequence/SoundTrack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioSubtitle.h"
#include "core/localization/Dictionary.h"
#include "core/Global.h"
#include "effects/sequence/EventKeys.h"
#include "effects/testing/SequenceTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/audio/testsupport/SilentWav.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Sequence {
namespace {

using Testing::Log;

std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float length) {
  return std::make_shared<Engine::AudioClip>(name, length);
}

std::shared_ptr<SoundKey> Key(float time, std::shared_ptr<Engine::AudioClip> clip, float factor = 1.0f) {
  auto key = std::make_shared<SoundKey>();
  key->SetFireTime(time);
  key->Clip = std::move(clip);
  key->VolumeFactor = factor;
  return key;
}

class SoundTrackTest : public Testing::SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    Engine::AudioListener::ResetForTests();
    Audio::AudioSubtitle::ResetForTests();
    Engine::SceneObject& o = *Engine::SceneObject::Create("Voice");
    source = &o.AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
  }
  SoundTrack& Make(std::vector<std::shared_ptr<SoundKey>> keys, bool oneShot = false) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("track");
    o.SetActive(false);
    SoundTrack& t = o.AddComponent<SoundTrack>();
    t.Source = source;
    t.PlayOneShot = oneShot;
    for (auto& k : keys) t.Keys.push_back(std::move(k));
    o.SetActive(true);
    return t;
  }
  Engine::HeadlessAudio audio;
  Engine::AudioSource* source = nullptr;
};

TEST_F(SoundTrackTest, MaxTimeAddsOnlyTheLastKeysClip) {
  EXPECT_FLOAT_EQ(Make({Key(1, Clip("long", 3)), Key(2, Clip("short", 0.5f))}).MaxTime(), 2.5f);
  EXPECT_FLOAT_EQ(Make({Key(1, Clip("long", 3)), Key(2, nullptr)}).MaxTime(), 2.0f);
  EXPECT_FLOAT_EQ(Make({}).MaxTime(), 0.0f);
}

TEST_F(SoundTrackTest, KeysReplaceOrLayerTheirClips) {
  SoundTrack& replace = Make({Key(1, Clip("first", 3)), Key(2, Clip("second", 3), 0.5f)});
  replace.Evaluate(1.5f);
  replace.Evaluate(2.5f);
  EXPECT_EQ(audio.Lines(), (Log{"Play Voice first 1", "Stop Voice", "Volume Voice 0.5", "Play Voice second 0.5"}))
      << "without a root the volume is VolumeFactor";
  audio.Clear();
  replace.Stop();
  EXPECT_EQ(source->clip(), nullptr);
  SoundTrack& layer = Make({Key(1, Clip("first", 3)), Key(2, Clip("second", 3))}, true);
  layer.Evaluate(2.5f);
  EXPECT_EQ(audio.Lines(), (Log{"Stop Voice", "PlayOneShot Voice first 0.5", "PlayOneShot Voice second 0.5"}))
      << "one-shots at the source's volume, both heard";
}

TEST_F(SoundTrackTest, AMutedUserStillStartsTheClipAtVolumeZero) {
  Engine::SceneObject::Create("GlobalSettings")->AddComponent<Global>().Settings().SetMute(true);
  SoundTrack& t = Make({Key(1, Clip("line", 2))});
  t.Evaluate(1.5f);
  EXPECT_EQ(audio.Lines(), (Log{"Volume Voice 0", "Play Voice line 0"}));
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundTrackTest, PauseResumeAndStopFollowThePlayer) {
  SoundTrack& t = Make({Key(1, Clip("line", 2))});
  t.Pause();
  t.Resume();
  EXPECT_TRUE(audio.Lines().empty()) << "a silent source is left alone";
  t.Evaluate(1.5f);
  t.Pause();
  EXPECT_TRUE(source->isPaused());
  t.Resume();
  EXPECT_TRUE(source->isPlaying());
  // A stop during a pause forgets it: a later resume starts nothing.
  t.Pause();
  t.Stop();
  audio.Clear();
  t.Resume();
  EXPECT_TRUE(audio.Lines().empty());
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundTrackTest, SubtitlesAndEditModeAndSharedKeys) {
  auto line = Clip("line", 2);
  auto texts = std::make_shared<Dictionary>();
  texts->SetKeys({{"hello", "Hello", ""}});
  Subtitle title;
  title.Time = 0.5f;
  title.TitleKey = "hello";
  texts->SetSubtitles({{line, std::vector<Subtitle>{title}}});
  Engine::SceneObject& s = *Engine::SceneObject::Create("Subtitles");
  s.SetActive(false);
  auto& subtitles = s.AddComponent<Audio::AudioSubtitle>();
  subtitles.Dictionaries.push_back(texts);
  s.SetActive(true);

  // One key asset on two tracks: it plays on the source of the track that fired it.
  auto shared = Key(1, line);
  SoundTrack& a = Make({shared});
  Engine::SceneObject& other = *Engine::SceneObject::Create("Other");
  auto& otherSource = other.AddComponent<Engine::AudioSource>();
  otherSource.SetPlayOnAwake(false);
  SoundTrack& b = Make({shared});
  b.Source = &otherSource;
  Engine::Application::SetIsPlaying(false);  // sound keys fire in the preview too
  EXPECT_EQ(subtitles.QueuedCount(), 0u);
  a.Evaluate(1.5f);
  EXPECT_EQ(subtitles.QueuedCount(), 1u) << "the clip's title";
  b.Evaluate(1.5f);
  EXPECT_EQ(audio.Lines(Engine::AudioEvent::Kind::Play), (Log{"Play Voice line 1", "Play Other line 1"}));
}

TEST_F(SoundTrackTest, AKeyOfAnotherKindIsRefusedAndTheSourceMayVanish) {
  SoundTrack& t = Make({});
  t.Keys.push_back(std::make_shared<LogMessage>());
  t.Keys.back()->SetFireTime(1);
  EXPECT_THROW(t.Evaluate(2), Engine::InvalidCastException);
  SoundTrack& gone = Make({Key(1, Clip("line", 2))});
  Engine::Destroy(source->gameObject());
  Step(0.0);
  gone.Evaluate(2);
  gone.Pause();
  gone.Stop();
  EXPECT_TRUE(audio.Lines().empty());
}

// In the window the keys reach SDL2_mixer (its dummy driver here): a replacing key
// keeps one voice, layered keys sound together.
TEST(SoundTrackMixerTest, KeysPlayThroughTheMixer) {
  Engine::ResetCoreForTests();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = Engine::SdlAudio::Open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(mixer, nullptr);
  Engine::SceneObject& o = *Engine::SceneObject::Create("Voice");
  auto& source = o.AddComponent<Engine::AudioSource>();
  source.SetPlayOnAwake(false);
  for (bool oneShot : {false, true}) {
    Engine::SceneObject& t = *Engine::SceneObject::Create("track");
    t.SetActive(false);
    SoundTrack& track = t.AddComponent<SoundTrack>();
    track.Source = &source;
    track.PlayOneShot = oneShot;
    for (float at : {1.0f, 2.0f}) {
      auto key = std::make_shared<SoundKey>();
      key->SetFireTime(at);
      key->Clip = std::make_shared<Engine::AudioClip>("line", Engine::Testing::SilentWav(88200));
      track.Keys.push_back(key);
    }
    t.SetActive(true);
    track.Evaluate(2.5f);
    EXPECT_EQ(mixer->ChannelsOf(source), oneShot ? 2 : 1) << (oneShot ? "layered" : "replaced");
    track.Stop();
    EXPECT_EQ(mixer->ChannelsOf(source), 0);
  }
  mixer.reset();
  Engine::ResetCoreForTests();
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence

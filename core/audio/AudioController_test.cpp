/*
 * Drives an AudioController step by step and checks its schedule against the audio clock. A test
 * adjusts the two prepared states before the controller wakes, plays to a known position, then
 * sets a trigger or calls FadeTo and reads the watch, the start and end times and the fades. Tests
 * of a switch spend two steps on it: one schedules it, a later one reaches the switch moment. The
 * last test calls the break point search alone, without a scene.
 */
#include "core/audio/AudioController.h"

#include <gtest/gtest.h>

#include "core/audio/SoundVolume.h"
#include "core/testing/SoundTestSupport.h"
#include "engine/audio/AudioListener.h"

namespace Tarvo::Framework::Audio {
namespace {

using Engine::AudioListener;

std::shared_ptr<AudioState> State(const std::string& name, std::shared_ptr<Engine::AudioClip> clip, float begin, float end) {
  auto s = std::make_shared<AudioState>();
  s->Name = name;
  s->Clip = std::move(clip);
  s->Begin = begin;
  s->End = end;
  return s;
}

std::shared_ptr<AudioTransition> Transition(const std::string& to, const std::string& trigger, float fadeIn, float fadeOut,
                                            bool waitForBreakPoint, bool crossFade = false, bool sync = false) {
  auto t = std::make_shared<AudioTransition>();
  t->Destination = to;
  t->Trigger = trigger;
  t->FadeIn = fadeIn;
  t->FadeOut = fadeOut;
  t->WaitForBreakPoint = waitForBreakPoint;
  t->CrossFade = crossFade;
  t->Sync = sync;
  return t;
}

class AudioControllerTest : public Testing::SoundFixture {
 protected:
  // A controller with states "calm" (0..10 of a 20 s clip) and "battle" (0..30).
  AudioController& NewController(const std::function<void(AudioController&)>& configure = {}) {
    auto object = Engine::SceneObject::Create("Music");
    // Inactive while it is set up: states are validated, cloned for looping and started from the
    // wake and start hooks, so configure has to run before activation for its changes to count.
    object->SetActive(false);
    auto& c = object->AddComponent<AudioController>();
    c.States = {State("calm", Clip("Calm", 20), 0, 10), State("battle", Clip("Battle", 30), 0, 30)};
    c.Triggers = {"fight", "rest"};
    c.DefaultState = "calm";
    if (configure) configure(c);
    object->SetActive(true);
    return c;
  }
  // Starts the default state and lets it play until `position`.
  void PlayUntil(float position) {
    Step(0.0);      // start hook: the default state starts one second from now
    // Covers the one-second lead, so the clip stands at 0 afterwards and the last step alone sets
    // its position.
    Step(1.0);
    Step(position);
  }
};

TEST_F(AudioControllerTest, TheDefaultStateStartsOneSecondAheadOnTheAudioClock) {
  AudioController& c = NewController();
  const double now = AudioListener::dspTime();
  // A step of zero runs the hooks without moving the audio clock, so the times can be compared
  // exactly with now.
  Step(0.0);
  ASSERT_NE(c.CurrentState(), nullptr);
  EXPECT_EQ(c.CurrentState()->Name, "calm");
  EXPECT_DOUBLE_EQ(c.CurrentState()->StartDspTime(), now + 1.0);
  EXPECT_DOUBLE_EQ(c.CurrentState()->EndDspTime(), now + 11.0);
  EXPECT_EQ(audio.Lines(Engine::AudioEvent::Kind::PlayScheduled).size(), 1u);
  EXPECT_EQ(c.States[0]->Audio()->gameObject().Name(), "Music");
  EXPECT_NE(c.States[0]->Audio(), c.States[1]->Audio()) << "each state has a source of its own";
}

TEST_F(AudioControllerTest, ALoopingStateAlternatesWithItsLoopClone) {
  AudioController& c = NewController([](AudioController& c) {
    c.States[0]->Loop = true;
    // Loop wins over the NextState given beside it: the clone's name replaces battle, and the two
    // copies then point at each other.
    c.States[0]->NextState = "battle";
  });
  ASSERT_EQ(c.States.size(), 3u);
  EXPECT_EQ(c.States[2]->Name, "calm_LOOP");
  EXPECT_EQ(c.States[0]->NextState, "calm_LOOP");
  EXPECT_EQ(c.States[2]->NextState, "calm");
  EXPECT_EQ(c.States[2]->Clip, c.States[0]->Clip);

  // The watch runs from the start hook, a second before the clip: 2 s before it is
  // over the clone is scheduled to start exactly where the first copy ends.
  PlayUntil(6.5);
  // This is 7.5 s after the start hook; the watch runs for 10 - 2 = 8 s, so the next step, to 8.5
  // s, is the one that schedules.
  EXPECT_EQ(c.NextState(), nullptr);
  Step(1.0);
  ASSERT_EQ(c.NextState(), c.States[2].get());
  EXPECT_DOUBLE_EQ(c.NextState()->StartDspTime(), c.CurrentState()->EndDspTime());
  Step(2.5);
  EXPECT_EQ(c.CurrentState()->Name, "calm_LOOP");
  // The clone began at 11 s and ends at 21 s; at 19.5 s the original is queued again, so the pair
  // keeps alternating.
  Step(8.5);
  ASSERT_NE(c.NextState(), nullptr);
  EXPECT_EQ(c.NextState()->Name, "calm");
}

TEST_F(AudioControllerTest, ATransitionWaitsForTheFirstBreakPointItsFadeOutLeavesRoomFor) {
  AudioController& c = NewController([](AudioController& c) {
    c.States[0]->BreakPoints = {8, 4};  // sorted at creation
    c.States[0]->Transitions = {Transition("battle", "fight", 0, 1, true)};
  });
  EXPECT_EQ(c.States[0]->BreakPoints, (std::vector<float>{4, 8}));
  PlayUntil(3.5);
  EXPECT_NEAR(c.CurrentState()->AudioTime(), 3.5f, 1e-4f);
  const double now = AudioListener::dspTime();
  c["fight"]->Set();
  Step(0.0);
  EXPECT_TRUE(c.InTransition());
  EXPECT_NEAR(c.SwitchCurrentToNextStateTW().Length(), 4.5, 1e-4) << "4 is too close: 3.5 + 1 > 4";
  // The old end and the new start share one moment, 8 - 3.5 = 4.5 s from now, so without a cross
  // fade the states meet with no gap or overlap.
  EXPECT_NEAR(c.CurrentState()->EndDspTime(), now + 4.5, 1e-4);
  EXPECT_NEAR(c.NextState()->StartDspTime(), now + 4.5, 1e-4);
  EXPECT_TRUE(c["fight"]->IsActive) << "until the switch";
  Step(4.5);
  EXPECT_EQ(c.CurrentState()->Name, "battle");
  EXPECT_FALSE(c.InTransition());
  EXPECT_FALSE(c["fight"]->IsActive);
  EXPECT_FALSE(c.States[0]->IsPlaying());
}

TEST_F(AudioControllerTest, WithoutWaitingTheSwitchComesAfterTheFadeOutOrTheEnd) {
  AudioController& c = NewController([](AudioController& c) {
    c.States[0]->Transitions = {Transition("battle", "fight", 0, 2, false)};
  });
  PlayUntil(9.5);
  // Only 10 - 9.5 = 0.5 s of calm is left, less than the 2 s fade-out, so the end decides the
  // delay and ScheduleEndTime cuts the fade to the same 0.5 s.
  c["fight"]->Set();
  Step(0.0);
  EXPECT_NEAR(c.SwitchCurrentToNextStateTW().Length(), 0.5, 1e-4);
  EXPECT_NEAR(c.CurrentState()->FadeOutDuration(), 0.5f, 1e-4f);
}

TEST_F(AudioControllerTest, ASyncedCrossFadeStartsTheNextStateEarlyAtTheMatchingPosition) {
  AudioController& c = NewController([](AudioController& c) {
    c.States[0]->End = 20;
    c.States[0]->BreakPoints = {13};
    c.States[0]->Transitions = {Transition("battle", "fight", 2, 0, true, true, true)};
  });
  PlayUntil(10.0);
  const double now = AudioListener::dspTime();
  c["fight"]->Set();
  Step(0.0);
  AudioState* next = c.NextState();
  ASSERT_NE(next, nullptr);
  // The break point is 13 - 10 = 3 s away; a 2 s fade-in has to start 3 - 2 = 1 s from now, when
  // calm is at 11, and Sync starts battle at that same position.
  EXPECT_NEAR(c.SwitchCurrentToNextStateTW().Length(), 3.0, 1e-4);
  EXPECT_NEAR(next->StartDspTime(), now + 1.0, 1e-4) << "FadeIn before the switch";
  EXPECT_NEAR(next->AudioStartTime(), 11.0f, 1e-4f) << "3 + 10 - 2";
  EXPECT_NEAR(next->FadeInDuration(), 2.0f, 1e-4f);
  EXPECT_EQ(next->Audio()->volume(), 0.0f) << "fades in from silence";
  Step(2.0);  // 1 s into the fade-in
  EXPECT_NEAR(next->Audio()->time(), 12.0f, 1e-4f);
  EXPECT_NEAR(next->Audio()->volume(), 0.5f, 1e-3f);
}

TEST_F(AudioControllerTest, OnlyTheFirstTriggeredTransitionIsTakenAndTheOtherStaysSet) {
  AudioController& c = NewController([](AudioController& c) {
    auto quiet = State("quiet", Clip("Quiet", 5), 0, 5);
    c.States.push_back(quiet);
    // Array order decides, not the order in which triggers are set: rest is set last below, but
    // its transition stands first.
    c.States[0]->Transitions = {Transition("quiet", "rest", 0, 0, false), Transition("battle", "fight", 0, 0, false)};
  });
  PlayUntil(1.0);
  c["fight"]->Set();
  c["rest"]->Set();
  Step(0.0);
  EXPECT_EQ(c.NextState()->Name, "quiet");
  EXPECT_EQ(c.ActiveTransition()->Trigger, "rest");
  Step(0.1);
  EXPECT_EQ(c.CurrentState()->Name, "quiet");
  // The switch clears the trigger it used; quiet has no transitions, so fight stays pending.
  EXPECT_FALSE(c["rest"]->IsActive);
  EXPECT_TRUE(c["fight"]->IsActive);
  EXPECT_EQ(c["nobody"], nullptr);
}

TEST_F(AudioControllerTest, FadeToTheCurrentOrAnUnknownStateDoesNothingAndStopReturnsToTheDefault) {
  AudioController& c = NewController();
  PlayUntil(2.0);
  c.FadeTo("calm", 1, 1, false);
  c.FadeTo("nowhere", 1, 1, false);
  c.FadeTo(std::nullopt, 1, 1, false);
  EXPECT_FALSE(c.InTransition());
  // A negative fade-in counts as 0, and the 1 s fade-out alone gives the switch delay, well before
  // calm ends.
  c.FadeTo("battle", -1, 1, false);
  EXPECT_TRUE(c.InTransition());
  EXPECT_EQ(c.ActiveTransition()->FadeIn, 0.0f);
  EXPECT_NEAR(c.SwitchCurrentToNextStateTW().Length(), 1.0, 1e-4);
  c.Stop();
  EXPECT_EQ(c.CurrentState()->Name, "calm");
  EXPECT_EQ(c.NextState(), nullptr);
  EXPECT_FALSE(c.States[0]->IsPlaying());
  EXPECT_FALSE(c.States[1]->IsPlaying());
}

TEST_F(AudioControllerTest, ValidationKeepsTheStretchInsideTheClip) {
  AudioController& c = NewController([](AudioController& c) {
    c.States[0]->End = 0;  // left at 0
    // Begin lies beyond the End of 0, so Validate pulls it back to 0 and the stretch is empty.
    c.States[0]->Begin = 3;
    c.States[1]->End = 99;
    // Clamped to the 30 s clip and then sorted: -1 becomes 0 and 50 becomes 30.
    c.States[1]->BreakPoints = {-1, 50, 10};
    c.States.push_back(State("silent", nullptr, 2, 4));
  });
  EXPECT_EQ(c.States[0]->Begin, 0.0f);
  EXPECT_EQ(c.States[0]->End, 0.0f);
  EXPECT_EQ(c.States[1]->End, 30.0f);
  EXPECT_EQ(c.States[1]->BreakPoints, (std::vector<float>{0, 10, 30}));
  EXPECT_EQ(c.States[2]->Begin, 0.0f);
  EXPECT_EQ(c.States[2]->End, 0.0f);
}

TEST_F(AudioControllerTest, TheStateVolumeFollowsTheUserVolumeOfItsCategory) {
  AudioController& c = NewController([](AudioController& c) { c.States[0]->VolumeFactor = 0.5f; });
  // Has to be read before NewRoot: without Global::Instance the state's own factor is returned as
  // it is.
  EXPECT_EQ(c.States[0]->GetVolume(), 0.5f) << "no application root";
  Global& root = NewRoot();
  root.gameObject().SetActive(true);
  root.Settings().SetMusicVolume(0.5f);
  EXPECT_NEAR(c.States[0]->GetVolume(), 0.5f * root.Settings().GetVolume(SoundCategory::Music), 1e-6f);
}

TEST_F(AudioControllerTest, ADynamicSoundVolumeOnTheObjectDrivesTheVolumeFactor) {
  auto object = Engine::SceneObject::Create("Music");
  object->SetActive(false);
  auto& c = object->AddComponent<AudioController>();
  auto& volume = object->AddComponent<DynamicSoundVolume>();
  volume.VolumeFactor = 0.25f;
  object->SetActive(true);
  Step(0.1);
  EXPECT_EQ(c.VolumeFactor, 0.25f);
  EXPECT_TRUE(volume.Audios().empty()) << "the controller's sources are its own";
}

// In the first case 5 is taken although 4 is closer to 3, so callers need sorted break points to
// get the nearest; Validate sorts them. With none after the time, the end is the answer.
TEST(AudioControllerStaticTest, FindNextBreakPointTakesTheFirstInArrayOrder) {
  EXPECT_EQ(AudioController::FindNextBreakPoint(3, {2, 5, 4}, 9), 5.0f);
  EXPECT_EQ(AudioController::FindNextBreakPoint(6, {2, 5}, 9), 9.0f);
  EXPECT_EQ(AudioController::FindNextBreakPoint(0, {}, 9), 9.0f);
}

}  // namespace
}  // namespace Tarvo::Framework::Audio

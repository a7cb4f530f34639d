/*
 * Runs the controller against real-time frames of mostly 0.05 s and checks the global time scale,
 * the fixed step, the pitch and the order of the start and end events. The fixture creates a pitch
 * controller and one slow-motion controller, and requests go in through the static broadcast.
 * Expected values follow from the real seconds summed since the request, compared with the default
 * duration of 2 seconds.
 */
#include "input/slowmotion/SlowMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/audio/PitchController.h"
#include "input/testing/SceneTestSupport.h"

namespace Tarvo::Framework {
namespace {

using Audio::PitchController;
using Engine::Time;

class SlowMotionTest : public Testing::InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    Time::SetFixedDeltaTime(0.02f);
    // The limit lies far above the frame lengths used here, so no step is cut short and the summed
    // seconds hold.
    Time::SetMaximumDeltaTime(100.0f);
    PitchController& pitch = Make<PitchController>("pitch");
    // The smoothing is almost instant and runs on unscaled time, so the pitch can settle within a
    // step even while the game is slowed or frozen.
    pitch.PitchSmoothing.SmoothTime = 0.0001f;
    pitch.PitchSmoothing.Time = SmoothingTime::UnscaledDeltaTime;
    controller = &Make<SlowMotionController>("slow");
    controller->StartSlowMotion.Add([this](Engine::Object*, const Engine::EventArgs&) { events.push_back("start"); });
    controller->EndSlowMotion.Add([this](Engine::Object*, const Engine::EventArgs&) { events.push_back("end"); });
    // This step lets the idle controller find nothing to do and switch itself off, which the first
    // test relies on.
    Step(0.01);
  }
  static float Pitch() { return PitchController::Instance()->Pitch(); }
  // Frames of 0.05 real seconds until `seconds` have passed.
  void Run(double seconds) {
    // The small margin keeps rounding in the summed 0.05 steps from adding an extra frame.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) Step(0.05);
  }

  SlowMotionController* controller = nullptr;
  std::vector<std::string> events;
};

TEST_F(SlowMotionTest, DefaultsSlowForTwoRealSecondsAndRestore) {
  EXPECT_EQ(controller->Percent(), 1.0f);
  EXPECT_EQ(controller->TimeLeft(), 0.0f);
  EXPECT_FALSE(controller->enabled()) << "an idle controller is off";

  SlowMotionController::RaiseSlowAll(nullptr, SlowMotionInfo());
  EXPECT_TRUE(controller->IsSlowingMotion());
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the time scale changes at the next step";
  Run(1.0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
  EXPECT_NEAR(Pitch(), 0.5f, 0.01f);
  EXPECT_NEAR(controller->Percent(), 0.5f, 0.03f);
  EXPECT_NEAR(controller->TimeLeft(), 1.0f, 0.06f);
  // Together with the first second this makes 2.05 s, one frame past the duration.
  Run(1.05);
  EXPECT_FALSE(controller->IsSlowingMotion());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  // The pitch is read one step later than the time scale, which leaves its smoothing a frame to
  // reach the restored value.
  Step(0.05);
  EXPECT_NEAR(Pitch(), 1.0f, 0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(controller->Percent(), 1.0f);
  EXPECT_EQ(controller->TimeLeft(), 0.0f);
}

TEST_F(SlowMotionTest, FreezeThenSlowThenBackWithTheFixedStep) {
  SlowMotionInfo info;
  info.Freez = 0.5f;
  SlowMotionController::RaiseSlowAll(nullptr, info);
  struct Expect {
    double after;  // real seconds since the request
    float timeScale, fixedStep;
  };
  // The freeze counts as part of the duration: 0.25 lies inside it, 1.0 lies after it, and 2.1 is
  // past the 2 seconds measured from the request, not from the end of the freeze.
  const Expect table[] = {{0.25, 0.0f, 0.0f}, {1.0, 0.2f, 0.004f}, {2.1, 1.0f, 0.02f}};
  double elapsed = 0;
  for (const Expect& e : table) {
    Run(e.after - elapsed);
    elapsed = e.after;
    EXPECT_FLOAT_EQ(Time::timeScale(), e.timeScale) << e.after;
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), e.fixedStep) << e.after;
  }
}

TEST_F(SlowMotionTest, FreezLongerThanDurationIsAWholeFreezeAndTheLoopRuns) {
  SlowMotionInfo info;
  info.Freez = 3.0f;
  info.Duration = 2.0f;
  SlowMotionController::RaiseSlowAll(nullptr, info);
  ASSERT_NE(controller->Info(), nullptr);
  EXPECT_EQ(controller->Info()->Freez, 2.0f);
  const int before = Time::frameCount();
  Run(1.9);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.0f) << "no fixed steps owed while frozen";
  // 1.9 s are 38 frames of 0.05, so a count above 30 shows that frames go on while scaled time
  // stands still.
  EXPECT_GT(Time::frameCount(), before + 30);
  Run(0.2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SlowMotionTest, SecondRequestIsIgnored) {
  SlowMotionController::RaiseSlowAll(nullptr, SlowMotionInfo());
  SlowMotionInfo longer;
  longer.Duration = 10.0f;
  longer.TimeScale = 0.5f;
  Run(0.5);
  SlowMotionController::RaiseSlowAll(nullptr, longer);
  Run(0.5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  // This is 2.05 s after the first request. Had the second one replaced or extended it, its 10
  // seconds would still be running.
  Run(1.05);
  EXPECT_FALSE(controller->IsSlowingMotion());
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
}

TEST_F(SlowMotionTest, PauseIsServedInFull) {
  SlowMotionController::RaiseSlowAll(nullptr, SlowMotionInfo());
  Run(1.0);
  GamePause::Paused = true;
  // The pause lasts five times the whole duration, with about 1 s still owed. None of it may
  // count: 0.9 s after the pause the motion still runs, and 1.1 s after it the motion has ended.
  Run(10.0);
  EXPECT_TRUE(controller->IsSlowingMotion());
  GamePause::Paused = false;
  Run(0.9);
  EXPECT_TRUE(controller->IsSlowingMotion()) << "the second left before the pause is still owed";
  Run(0.2);
  EXPECT_FALSE(controller->IsSlowingMotion());
}

TEST_F(SlowMotionTest, CancelInTheFreezeEndsAtTheNextStep) {
  SlowMotionInfo info;
  info.Freez = 1.0f;
  SlowMotionController::RaiseSlowAll(nullptr, info);
  Run(0.5);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The freeze has half a second left and the motion 1.5 s, yet one step must restore everything
  // and raise a single end event.
  controller->Cancel();
  Step(0.05);
  EXPECT_FALSE(controller->IsSlowingMotion());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
}

// A slow motion begun at time scale 0.5 must hand back the fixed step it found,
// not that step times the restored scale.
TEST_F(SlowMotionTest, EndRestoresTheSavedFixedStepAtAnyScale) {
  Time::SetTimeScale(0.5f);
  // Repeating the run makes a drift visible: a step multiplied by the restored scale would fall
  // from 0.02 to 0.01, 0.005 and 0.0025.
  for (int round = 0; round < 3; ++round) {
    SlowMotionController::RaiseSlowAll(nullptr, SlowMotionInfo());
    Run(2.1);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f) << "round " << round;
  }
}

TEST_F(SlowMotionTest, DestroyedMidRunPutsTimeAndPitchBack) {
  SlowMotionController::RaiseSlowAll(nullptr, SlowMotionInfo());
  Run(0.5);
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.2f);
  // The usual end in Update is never reached here, so the values can only come back through
  // OnDestroy.
  Engine::Destroy(controller->gameObject());
  Step(0.05);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  Step(0.05);
  EXPECT_NEAR(Pitch(), 1.0f, 0.01f);
  EXPECT_EQ(SlowMotionController::Instance(), nullptr);
}

TEST_F(SlowMotionTest, UnusableScaleOrPitchIsRefusedWithAWarning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each pair spoils one value and keeps the other usable, so a refusal shows that both are
  // tested.
  const std::pair<float, float> cases[] = {{-0.5f, 0.5f}, {nan, 0.5f}, {inf, 0.5f}, {0.2f, -1.0f}, {0.2f, nan}};
  for (const auto& [scale, pitch] : cases) {
    SlowMotionInfo info;
    info.TimeScale = scale;
    info.Pitch = pitch;
    // Cleared for each case, so a warning from the previous pair cannot satisfy the check.
    logs.Clear();
    SlowMotionController::RaiseSlowAll(nullptr, info);
    Step(0.05);
    EXPECT_FALSE(controller->IsSlowingMotion()) << scale << " " << pitch;
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "SlowMotion refused")) << scale << " " << pitch;
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(SlowMotionTest, OneInstanceAndNoControllerMeansNothing) {
  Make<SlowMotionController>("duplicate at the root");
  Engine::SceneObject& parent = *Engine::SceneObject::Create("parent").Get();
  Engine::SceneObject& child = *Engine::SceneObject::Create("child", &parent).Get();
  // A duplicate below a parent keeps its object, while the one at the root takes its object with
  // it. Neither becomes the instance or adds a subscriber.
  child.AddComponent<SlowMotionController>();
  Step(0.05);
  EXPECT_EQ(Engine::SceneObject::Find("duplicate at the root"), nullptr);
  EXPECT_NE(Engine::SceneObject::Find("child"), nullptr);
  EXPECT_EQ(SlowMotionController::Instance(), controller);
  EXPECT_EQ(SlowMotionController::SlowAll.Count(), 1);

  Engine::Destroy(controller->gameObject());
  Step(0.05);
  // The only subscriber is gone, so the broadcast has nobody to call and the time scale stays at
  // 1.
  SlowMotionController::RaiseSlowAll(nullptr, SlowMotionInfo());
  Step(0.05);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace Tarvo::Framework

/*
 * Drives the gesture detectors with scripted touches and checks what they report. A test adds a
 * detector to the input manager, subscribes to its events, moves fingers with Land, Slide and
 * Lift, and calls Frame to let the detectors see the change. Results are collected by reference in
 * local counters, strings or the fixture's log and compared afterwards. Tests that loop over cases
 * clear the manager and let idle time pass, so that one case's touches do not count in the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/RecordingComponent.h"
#include "input/io/SwipeScaleRotation.h"
#include "input/io/TapHoldDrag.h"
#include "input/testing/InputTestSupport.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::Vector2;
using R = GestureDetectionResult;

class DetectorTest : public Testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    NewManager(3);
  }
  template <class D>
  std::shared_ptr<D> Add() {
    // The test keeps its own pointer next to the one given to the manager, so it can go on reading
    // and setting the detector after adding it.
    auto d = std::make_shared<D>();
    InputManager::Add(d);
    return d;
  }
  // Starts empty in each test, since gtest builds a new fixture object for every one.
  std::vector<std::string> log;
};

// Exposes the base's helpers and records its steps.
class Probe : public LockerGestureDetector {
 public:
  int begun = 0;
  std::vector<int> countsAtBegin;
  using GestureDetector::TrackingToucheCount;

 protected:
  void BeginDetection() override {
    ++begun;
    countsAtBegin.push_back(TrackingToucheCount());
  }
  // Reports neither success nor failure by itself, so the test can look at a detection that stays
  // in progress.
  GestureDetectionResult Detection() override { return R::Detecting; }
};

TEST_F(DetectorTest, FingersAreCollectedWhereAllowedAcrossFrames) {
  auto probe = Add<Probe>();
  probe->SetFingerCount(2);
  // With no finger collected the location is the zero vector, the same value expected after
  // disabling at the end.
  EXPECT_EQ(probe->TouchLocation(), Vector2(0, 0));
  Land(0, 0, 0);
  Frame();
  EXPECT_EQ(probe->begun, 0);
  Frame();
  Land(1, 10, 20);
  Frame();
  EXPECT_EQ(probe->begun, 1) << "the second finger, two frames later, begins it";
  // The location is the mean of the tracked fingers: (0, 0) and (10, 20) give (5, 10).
  EXPECT_EQ(probe->TouchLocation(), Vector2(5, 10));
  EXPECT_EQ(probe->LastReslut(), R::Detecting);

  auto framed = Add<Probe>();
  framed->BoundaryFrame = Engine::Rect(0, 0, 100, 100);
  framed->Excludes = {Engine::Rect(0, 0, 10, 10)};
  // The point (5, 5) lies inside the boundary as well, so it is the exclusion that must turn it
  // down. The later landing at (150, 50) is outside every exclusion and fails by the boundary
  // alone.
  Land(2, 5, 5);  // inside an exclusion
  Frame();
  EXPECT_EQ(framed->begun, 0);
  Lift(2, 5, 5);
  Frame();
  Frame();
  Land(2, 150, 50);  // outside the boundary
  Frame();
  EXPECT_EQ(framed->begun, 0);
  probe->SetIsEnabled(false);
  EXPECT_EQ(probe->TouchLocation(), Vector2(0, 0)) << "disabling resets it";
}

// Each script entry performs its action and then runs a frame of the given length. In the two
// double taps, the wait and the second landing after the first lift take 0.1 + 0.1 = 0.2 s in the
// accepted case and 0.3 + 0.3 = 0.6 s in the rejected one.
TEST_F(DetectorTest, TapsByTheirTiming) {
  struct Case {
    const char* what;
    int tapCount;
    std::vector<std::pair<char, double>> script;  // d(own), u(p), m(ove 0.5 px), w(ait); then the frame's dt
    int taps;
  } cases[] = {
      {"lifted at 0.3 s", 1, {{'d', 0.02}, {'w', 0.28}, {'u', 0.02}, {'w', 0.02}}, 1},
      {"lifted at 0.6 s", 1, {{'d', 0.02}, {'w', 0.58}, {'u', 0.02}, {'w', 0.02}}, 0},
      {"moved half a pixel", 1, {{'d', 0.02}, {'m', 0.02}, {'u', 0.02}, {'w', 0.02}}, 0},
      {"double within 0.5 s", 2, {{'d', 0.02}, {'u', 0.1}, {'w', 0.1}, {'d', 0.1}, {'u', 0.1}, {'w', 0.02}}, 1},
      {"double too slow", 2, {{'d', 0.02}, {'u', 0.1}, {'w', 0.3}, {'d', 0.3}, {'u', 0.1}, {'w', 0.02}}, 0},
  };
  for (const Case& c : cases) {
    // Drops the previous case's detector. Its handler holds a reference to that pass's taps
    // variable, which no longer exists, so it must not be called again.
    InputManager::RemoveAllGestures();
    auto tap = Add<TapGestureDetector>();
    tap->SetTapCount(c.tapCount);
    int taps = 0;
    tap->Tap.Add([&](GestureDetector*, const TapGestureEventArgs& e) {
      ++taps;
      EXPECT_EQ(e.TapCount, c.tapCount);
    });
    Frame(1.0);
    for (const auto& [what, dt] : c.script) {
      if (what == 'd') Land(0, 50, 50);
      if (what == 'u') Lift(0, 50, 50);
      if (what == 'm') Slide(0, 50.5f, 50);
      Frame(dt);
      if (what == 'm') {
        // The lift comes in a frame of its own, so the slide is seen first as movement of a finger
        // that is still down.
        Lift(0, 50.5f, 50);
        Frame(0.02);
      }
    }
    EXPECT_EQ(taps, c.taps) << c.what;
    Frame(1.0);
  }
  // The setters raise values that are too low instead of throwing: both counts go from 0 to 1 and
  // the interval from -1 to 0. They work on a detector that was never added to a manager.
  TapGestureDetector t;
  t.SetTapCount(0);
  t.SetFingerCount(0);
  t.SetMaxTapInterval(-1);
  EXPECT_EQ(t.TapCount(), 1);
  EXPECT_EQ(t.FingerCount(), 1);
  EXPECT_EQ(t.MaxTapInterval(), 0);
}

TEST_F(DetectorTest, TheTapCountDetectorReadsTheReportedCount) {
  auto tap = Add<TapGestureDetectorOrvel>();
  tap->SetTapCount(2);
  int taps = 0;
  tap->Tap.Add([&](GestureDetector*, const TapGestureEventArgs&) { ++taps; });
  // The mouse simulation counts a press straight after a release as the second tap.
  Engine::Input::SetMousePosition({5, 5});
  // The first press is reported with a count of 1 while the detector waits for 2, so it must stay
  // silent. The press after the release brings the count to 2 and gives the one tap.
  Engine::Input::SetMouseButton(0, true);
  Frame();
  EXPECT_EQ(tap->LastReslut(), R::None) << "a count of 1 alone";
  Engine::Input::SetMouseButton(0, false);
  Frame();
  Engine::Input::SetMouseButton(0, true);
  Frame();
  EXPECT_EQ(taps, 1);
  Engine::Input::SetMouseButton(0, false);
  // Idle seconds separate the presses, so the next one is not counted as a continuation of the
  // double tap.
  Frame(1.0);
  Frame(1.0);
  Frame(1.0);
  // The tap count now fits a single press, but the mouse supplies one finger where two are
  // required, so the number of taps stays at 1.
  tap->SetTapCount(1);
  tap->SetFingerCount(2);
  Engine::Input::SetMouseButton(0, true);
  Frame();
  EXPECT_EQ(tap->LastReslut(), R::None) << "Failed, then reset by the manager";
  EXPECT_EQ(taps, 1);
}

TEST_F(DetectorTest, HoldsByDurationAndWander) {
  struct Case {
    const char* what;
    double held;
    float wander;
    int holds, ends;
  } cases[] = {{"lifted at 0.4 s", 0.4, 0, 0, 0}, {"lifted at 0.6 s", 0.6, 0, 1, 1}, {"wandered 11 px", 0.6, 11, 0, 0}};
  for (const Case& c : cases) {
    InputManager::RemoveAllGestures();
    auto hold = Add<HoldGestureDetector>();
    int holds = 0, ends = 0;
    hold->Hold.Add([&](GestureDetector*, const HoldGestureEventArgs& e) {
      ++holds;
      // The event carries the 0.5 s threshold, not the time the finger was really down, which is
      // more than 0.6 s in the case that gets here.
      EXPECT_FLOAT_EQ(e.Duration, 0.5f);
    });
    hold->End.Add([&] { ++ends; });
    Frame(1.0);
    Land(0, 100, 100);
    Frame(0.02);
    if (c.wander > 0) Slide(0, 100 + c.wander, 100);
    // One long frame carries the hold past the threshold or leaves it short. In the 0.4 s case the
    // two short frames that follow bring it to 0.44 s, still under 0.5, so neither Hold nor End
    // may fire.
    Frame(c.held);
    Frame(0.02);
    Lift(0, 100 + c.wander, 100);
    Frame(0.02);
    EXPECT_EQ(holds, c.holds) << c.what;
    EXPECT_EQ(ends, c.ends) << c.what;
    Frame(1.0);
  }
}

TEST_F(DetectorTest, DragsStartAfterTheMinimumAndEndOnce) {
  auto drag = Add<DragGestureDetector>();
  drag->Drag.Add([&](GestureDetector*, const DragGestureEventArgs& e) { log.push_back("drag " + std::to_string(e.DeltaTranslation.x)); });
  drag->DragStart.Add([&](GestureDetector*, const GestureEventArgs& e) { log.push_back("start " + std::to_string(e.Positions[0].x)); });
  drag->DragEnd.Add([&](GestureDetector*, const GestureEventArgs&) { log.push_back("end"); });
  Land(0, 10, 10);
  Frame();
  Slide(0, 10.5f, 10);
  Frame();
  EXPECT_TRUE(log.empty()) << "half a pixel starts nothing";
  Slide(0, 11, 10);
  Frame();
  Frame();  // still: no drag, still detecting
  Slide(0, 14, 10);
  Frame();
  Lift(0, 14, 10);
  Frame();
  // The start event gives the landing point, 10, although the drag is recognised at 11. The first
  // drag covers the whole way from there, 11 - 10 = 1, including the half pixel that started
  // nothing; the next is 14 - 11 = 3. The still frame between them adds no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"start 10.000000", "drag 1.000000", "drag 3.000000", "end"}));
  log.clear();
  Frame();
  Frame();
  Land(0, 10, 10);
  Frame();
  Lift(0, 10, 10);
  Frame();
  EXPECT_TRUE(log.empty()) << "lifted without a drag: Failed, no event";
}

// At 60 x 45 the ratio is 1.33 and the detector merely waits, so 70 x 30 a frame later, ratio
// 2.33, still counts as Left. At 60 x 36 the ratio is 1.67 but the sideways drift is too large,
// and going on to 80 x 36 brings no swipe. Forty pixels exactly are not enough, while 41 are.
TEST_F(DetectorTest, SwipesByDistanceVarianceAndRatio) {
  struct Case {
    const char* what;
    std::vector<Vector2> path;  // positions after landing at (100, 100), one a frame
    const char* expected;       // nullptr: no swipe
    int liftAfter = -1;         // the finger lifts at that path point instead of sliding
    double frame = 0.1;         // seconds a frame
  } cases[] = {
      {"41 left, 10 up", {{80, 105}, {59, 110}}, "Left"},
      {"exactly 40", {{80, 100}, {60, 100}}, nullptr},
      {"60 x 36 strikes Left off", {{70, 118}, {40, 136}, {20, 136}}, nullptr},
      {"60 x 45 fails the ratio only", {{40, 145}, {30, 130}}, "Left"},
      {"a frame to the right forbids Left", {{105, 100}, {50, 100}}, nullptr},
      {"up", {{100, 130}, {100, 150}}, "Up"},
      {"lifted in the frame it would qualify", {{80, 100}, {50, 100}}, nullptr, 1},
      {"over 1 s", {{95, 100}, {50, 100}}, nullptr, -1, 0.55},
  };
  for (const Case& c : cases) {
    InputManager::RemoveAllGestures();
    auto swipe = Add<SwipeGestureDetector>();
    std::string got;
    float velocity = 0;
    swipe->Swipe.Add([&](GestureDetector*, const SwipeGestureEventArgs& e) {
      got = e.Direction == SwipeDirection::Left ? "Left" : e.Direction == SwipeDirection::Up ? "Up" : "other";
      velocity = e.Velocity;
    });
    Frame(1.0);
    Land(0, 100, 100);
    // The landing gets its own frame, so the path is measured from (100, 100). In the slow case
    // two further frames of 0.55 s make 1.1 s, too long for a swipe even though the finger covers
    // 50 pixels.
    Frame(c.frame);
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      // The finger ends at a point 50 pixels to the left, far enough for a swipe, so it is the
      // lift in that same frame that prevents it.
      if (static_cast<int>(i) == c.liftAfter) Lift(0, c.path[i].x, c.path[i].y);
      else Slide(0, c.path[i].x, c.path[i].y);
      Frame(c.frame);
    }
    EXPECT_EQ(got, c.expected ? c.expected : "") << c.what;
    if (std::string(c.what) == "41 left, 10 up") {
      // Speed counts the distance along the swipe direction alone: 41 pixels over two frames of
      // 0.1 s give 205 pixels a second. The 10 pixels upward do not enter it.
      EXPECT_NEAR(velocity, 41 / 0.2f, 1e-2f);
    }
    Lift(0, 0, 0);
    Frame(1.0);
    Frame(1.0);
  }
  SwipeGestureDetector s;
  // An empty set of directions is refused, and the following line checks that the refused call
  // left the earlier setting in place.
  EXPECT_THROW(s.SetSwipesToDetect(SwipeDirection::None), Engine::ArgumentException);
  EXPECT_EQ(s.SwipesToDetect(), SwipeDirection::AnyDirection);
}

TEST_F(DetectorTest, ASwipeWhileTimeStandsStillHasNoSpeed) {
  auto swipe = Add<SwipeGestureDetector>();
  std::vector<float> velocities;
  swipe->Swipe.Add([&](GestureDetector*, const SwipeGestureEventArgs& e) { velocities.push_back(e.Velocity); });
  // With a time scale of 0 scaled time does not advance, so a distance divided by the elapsed time
  // would have a zero divisor. The swipe must still be reported, once, with a speed of 0.
  Engine::Time::SetTimeScale(0);
  Land(0, 100, 100);
  Frame(0.1);
  Slide(0, 80, 100);
  Frame(0.1);
  Slide(0, 50, 100);
  Frame(0.1);
  EXPECT_EQ(velocities, std::vector<float>{0.0f});
  // The scale is global state, so it is put back for the tests that run after this one.
  Engine::Time::SetTimeScale(1);
}

TEST_F(DetectorTest, PinchAndRotation) {
  auto scale = Add<ScaleGestureDetector>();
  float total = 0;
  scale->Scale.Add([&](GestureDetector*, const ScaleGestureEventArgs& e) { total = e.TotalScale; });
  Land(0, 100, 100);
  Land(1, 200, 100);
  Frame();
  Slide(1, 250, 100);
  Frame();
  // The fingers go from 100 to 150 pixels apart, and 150 / 100 gives 1.5.
  EXPECT_FLOAT_EQ(total, 1.5f);
  Lift(0, 100, 100);
  Lift(1, 250, 100);
  Frame();
  Frame();
  Frame();
  // Clears the 1.5 from the first pinch, so that the zero expected below proves that no new event
  // came.
  total = 0;
  Land(0, 50, 50);
  Land(1, 50, 50);  // one landing point
  Frame();
  // The starting distance is 0, so 40 pixels apart has no scale relative to it, and no event is
  // expected.
  Slide(1, 90, 50);
  Frame();
  EXPECT_EQ(total, 0);
  Lift(0, 50, 50);
  Lift(1, 90, 50);
  Frame();
  Frame();
  Frame();
  InputManager::RemoveAllGestures();

  auto rotation = Add<RotationGestureDetector>();
  // With an Origin set, one finger is enough: its angle is measured around that point.
  rotation->Origin = Vector2(0, 0);
  std::vector<float> deltas;
  rotation->Rotate.Add([&](GestureDetector*, const RotationGestureEventArgs& e) { deltas.push_back(e.DeltaRotation); });
  const float rad = 3.14159265f / 180;
  Land(0, 100, 0);
  Frame();
  Slide(0, 100 * std::cos(10 * rad), 100 * std::sin(10 * rad));  // 10 degrees anticlockwise
  Frame();
  Lift(0, 100 * std::cos(10 * rad), 100 * std::sin(10 * rad));
  Frame();
  Frame();
  Frame();
  Land(0, 100 * std::cos(-10 * rad), 100 * std::sin(-10 * rad));  // at 350
  Frame();
  Slide(0, 100 * std::cos(10 * rad), 100 * std::sin(10 * rad));  // to 10, across +x
  Frame();
  // An ASSERT rather than an EXPECT, because the lines below index the vector and must not run
  // when it is shorter.
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_NEAR(deltas[0], -10, 1e-2f);
  // Going from 350 to 10 degrees counts as the short turn of 20, not as 340 the other way. An
  // anticlockwise turn comes out negative, as in the first delta.
  EXPECT_NEAR(deltas[1], -20, 1e-2f);
}

// A locking rotation whose Origin is cleared while it holds its finger wants a second
// finger: it keeps the one it holds and takes the next, with no error.
TEST_F(DetectorTest, ARotationLosingItsOriginKeepsItsFingerAndTakesASecond) {
  auto rotation = Add<RotationGestureDetector>();
  rotation->SetLockTouches(true);
  rotation->Origin = Vector2(0, 0);
  int rotations = 0;
  rotation->Rotate.Add([&](GestureDetector*, const RotationGestureEventArgs&) { ++rotations; });
  Land(0, 100, 0);
  Frame();
  Slide(0, 0, 100);  // a quarter turn about the origin: started, the finger locked
  Frame();
  // Stops the test here if the first turn was not detected, since the rest depends on a finger
  // already being locked.
  ASSERT_EQ(rotations, 1);
  rotation->Origin.reset();
  Land(1, 0, 0);
  Frame();
  // Seen from finger 0 at (0, 100), finger 1 moves from straight below to straight right, a
  // quarter turn of the pair.
  Slide(1, 100, 100);  // the second finger turns the pair
  Frame();
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0);
  EXPECT_EQ(rotations, 2);
  EXPECT_TRUE(InputManager::Instance()->GetTouchState(0)->IsLockedBy(rotation.get()));
  EXPECT_TRUE(InputManager::Instance()->GetTouchState(1)->IsLockedBy(rotation.get()));
}

TEST_F(DetectorTest, TheRawTouchDetectorReportsAndEndsFailed) {
  auto touch = Add<TouchGestureDetector>();
  touch->TouchStart.Add([&](GestureDetector*, const GestureEventArgs&) { log.push_back("start"); });
  touch->Drag.Add([&](GestureDetector*, const DragGestureEventArgs&) { log.push_back("drag"); });
  touch->TouchEnd.Add([&](GestureDetector*, const GestureEventArgs&) { log.push_back("end"); });
  Land(0, 10, 10);
  Frame();
  Slide(0, 20, 10);
  Frame();
  Lift(0, 20, 10);
  Frame();
  // Landing, moving and lifting each take one frame and give one event, in that order.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "drag", "end"}));
  EXPECT_EQ(touch->LastReslut(), R::None) << "Failed, reset by the manager";
}

TEST_F(DetectorTest, ATapHandlerRemovingItsDetectorIsSafe) {
  auto tap = Add<TapGestureDetector>();
  auto other = Add<TapGestureDetector>();
  int taps = 0, others = 0;
  tap->Priority = 3;
  tap->Tap.Add([&](GestureDetector* self, const TapGestureEventArgs&) {
    ++taps;
    // Removes the detector while its own event is being raised. The local tap pointer keeps the
    // object alive, so the call can return into it.
    InputManager::Remove(self);
  });
  // With this off in both detectors, a detection by one leaves the touch available to the other,
  // so a single tap can reach both.
  other->UseTouchesOnDetected = false;
  tap->UseTouchesOnDetected = false;
  other->Tap.Add([&](GestureDetector*, const TapGestureEventArgs&) { ++others; });
  for (int i = 0; i < 2; ++i) {
    Land(0, 1, 1);
    Frame();
    Lift(0, 1, 1);
    Frame();
    Frame();
    Frame();
  }
  EXPECT_EQ(taps, 1);
  // The other detector hears both rounds, including the one in which its neighbour was removed,
  // while the removed one counts the first round alone.
  EXPECT_EQ(others, 2);
}

// A handler's throw is logged and the frame goes on: the detector is given up as a
// failed one, the detectors after it run in the same frame, and it taps again on the
// next touch.
TEST_F(DetectorTest, AThrowingTapHandlerIsLoggedAndTheGameGoesOn) {
  auto tap = Add<TapGestureDetector>();
  auto after = Add<TapGestureDetector>();
  tap->Priority = 2;
  tap->UseTouchesOnDetected = false;
  std::vector<std::string> order;
  tap->Tap.Add([&](GestureDetector*, const TapGestureEventArgs&) {
    order.push_back("tap");
    // The handler throws once: the list has one entry at the first tap and three when the second
    // tap arrives, after "tap" and "after" from the first round.
    if (order.size() == 1) throw std::runtime_error("handler fault");
  });
  after->Tap.Add([&](GestureDetector*, const TapGestureEventArgs&) { order.push_back("after"); });
  auto& steps = Engine::SceneObject::Create("steps")->AddComponent<Engine::Testing::RecordingComponent>(nullptr, "S");
  int updates = 0;
  // Adds 1 for an Update and 0 for any other hook. Two rounds of two frames give the 4 expected
  // below, so a frame cut short by the exception would show as a smaller number.
  steps.onHook = [&](Engine::Testing::RecordingComponent&, std::string_view hook) { updates += hook == "Update"; };
  for (int i = 0; i < 2; ++i) {
    Land(0, 1, 1);
    Frame();
    Lift(0, 1, 1);
    Frame();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"tap", "after", "tap", "after"}));
  EXPECT_EQ(updates, 4) << "the frame of the throw ran its steps";
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "handler fault"));
  // The component stays in the scene after this function returns, so the hook, which refers to the
  // local counter, is detached first.
  steps.onHook = nullptr;
}

}  // namespace
}  // namespace Tarvo::Framework::IO

/*
 * Checks the touch record on its own, without a detector: phases and deltas from simulated mouse
 * frames, the used and lock claims, rectangle edges and the lookup in the platform's touch list.
 * The mouse tests set position and button first and then run a frame, since the record reads both
 * during its update.
 */
#include "input/io/TouchState.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "input/testing/InputTestSupport.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::Input;
using Engine::Vector2;

class TouchStateTest : public Testing::InputTest {
 protected:
  // One frame of the mouse simulation for slot `button`.
  void MouseFrame(TouchState& s, double dt = 0.02) {
    // The clock moves before the update, because a press stores the current time as its click
    // time.
    Step(dt);
    s.UpdateFromMouse();
    Input::EndFrame();
  }
};

TEST_F(TouchStateTest, AFreshRecordIsEndedFreeAndValid) {
  TouchState s(3);
  EXPECT_EQ(s.FingerId(), 3);
  EXPECT_EQ(s.Phase(), TouchPhase::Ended);
  EXPECT_EQ(s.TapCount(), 0);
  EXPECT_FALSE(s.IsLocked());
  // An unlocked record holds a null locker, so comparing identity alone would call null its owner.
  EXPECT_FALSE(s.IsLockedBy(nullptr));
  EXPECT_TRUE(s.IsValidFor(&s));
  EXPECT_EQ(s.ToString(), "FingerId: 3, Phase: Ended, Position: (0.0, 0.0), IsLocked: False, IsUsed: False");
}

TEST_F(TouchStateTest, MouseFramesDriveThePhases) {
  TouchState s(0);
  struct Frame {
    const char* what;
    Vector2 mouse;
    int button;  // 1 press, 0 hold, -1 release, 2 nothing
    TouchPhase phase;
    int taps;
    Vector2 delta;
  } frames[] = {
      {"press", {10, 10}, 1, TouchPhase::Began, 1, {0, 0}},
      {"held still", {10, 10}, 0, TouchPhase::Began, 1, {0, 0}},
      {"under a tenth of a pixel", {10.05f, 10}, 0, TouchPhase::Began, 1, {0.05f, 0}},
      {"moved", {15, 10}, 0, TouchPhase::Moved, 1, {4.95f, 0}},
      {"released", {15, 10}, -1, TouchPhase::Ended, 1, {0, 0}},
      {"first reset", {15, 10}, 2, TouchPhase::Ended, 0, {0, 0}},
      {"second reset", {15, 10}, 2, TouchPhase::Ended, 0, {0, 0}},
      {"pressed again within 0.2 s", {15, 10}, 1, TouchPhase::Began, 1, {0, 0}},
  };
  // The rows share one record, so each builds on the last. At 10.05 the squared delta 0.0025 is
  // under 0.01 and the phase stays Began; from there to 15 is 4.95. The two idle rows zero the tap
  // count, so the last press gives 0 + 1 = 1, although it comes 0.14 s after the first.
  for (const Frame& f : frames) {
    Input::SetMousePosition(f.mouse);
    if (f.button == 1) Input::SetMouseButton(0, true);
    if (f.button == -1) Input::SetMouseButton(0, false);
    MouseFrame(s, 0.02);
    EXPECT_EQ(s.Phase(), f.phase) << f.what;
    EXPECT_EQ(s.TapCount(), f.taps) << f.what;
    EXPECT_NEAR(s.DeltaPosition().x, f.delta.x, 1e-4f) << f.what;
    EXPECT_EQ(s.Position(), f.mouse) << f.what;
  }
}

TEST_F(TouchStateTest, AUsedRecordFollowsTheMouseWithItsPositionOnly) {
  TouchState s(0);
  Input::SetMousePosition({0, 0});
  Input::SetMouseButton(0, true);
  MouseFrame(s);
  s.Use();
  Input::SetMousePosition({30, 40});
  MouseFrame(s);
  EXPECT_EQ(s.Position(), Vector2(30, 40));
  // The button is still held and the mouse moved 50 pixels, but a used record skips the delta and
  // phase step, so both keep their values from the press.
  EXPECT_EQ(s.Phase(), TouchPhase::Began);
  EXPECT_EQ(s.DeltaPosition(), Vector2(0, 0));
  EXPECT_FALSE(s.IsValidFor(&s));
}

// Each record keeps its own last mouse position: with one shared by all, slot 0
// brought it up to date before slot 1 read it, and secondary drags never moved.
TEST_F(TouchStateTest, ASecondaryButtonDragMovesWhileThePrimaryIsSimulatedToo) {
  TouchState primary(0), secondary(1);
  auto frame = [&] {
    Step(0.02);
    primary.UpdateFromMouse();
    secondary.UpdateFromMouse();
    Input::EndFrame();
  };
  Input::SetMousePosition({0, 0});
  Input::SetMouseButton(1, true);
  frame();
  Input::SetMousePosition({8, 0});
  frame();
  EXPECT_EQ(secondary.Phase(), TouchPhase::Moved);
  EXPECT_EQ(secondary.DeltaPosition(), Vector2(8, 0));
  // Button 0 was never pressed, so the primary record has no countdown running and keeps the phase
  // it was built with.
  EXPECT_EQ(primary.Phase(), TouchPhase::Ended);
}

TEST_F(TouchStateTest, LocksHaveOneOwner) {
  TouchState s(0);
  // Only the addresses serve, as two distinct owners.
  int a = 0, b = 0;
  s.Lock(&a);
  EXPECT_TRUE(s.IsLockedBy(&a));
  EXPECT_FALSE(s.IsValidFor(&b));
  EXPECT_TRUE(s.IsValidFor(&a));
  try {
    // The lock doesn't nest: even its holder can't take it twice. FAIL returns from the test if no
    // exception comes.
    s.Lock(&a);
    FAIL();
  } catch (const Engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Can not lock TouchState more than once");
  }
  try {
    s.UnLock(&b);
    FAIL();
  } catch (const Engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Invalid locker");
  }
  EXPECT_TRUE(s.IsLockedBy(&a)) << "the lock stays";
  s.UnLock(&a);
  try {
    s.UnLock(&a);
    FAIL();
  } catch (const Engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Can not unlock TouchState more than once");
  }
  s.SetPhase(TouchPhase::Canceled);
  // The record is unlocked and unused here, so the Canceled phase alone makes it invalid.
  EXPECT_FALSE(s.IsValidFor(&a));
}

TEST_F(TouchStateTest, RectanglesHoldTheirMinimumEdgesOnly) {
  // Spans x from 10 up to 40 and y from 20 up to 60. The two failing points each lie on one
  // maximum edge and inside on the other axis.
  const Engine::Rect r(10, 20, 30, 40);
  EXPECT_TRUE(Contains(r, {10, 20}));
  EXPECT_FALSE(Contains(r, {40, 30}));
  EXPECT_FALSE(Contains(r, {20, 60}));
  EXPECT_TRUE(Contains(r, {39.9f, 59.9f}));
}

TEST_F(TouchStateTest, UpdateFromTheListNeedsThatManyTouches) {
  TouchState s(1);
  Input::TouchDown(5, {1, 1});
  s.Update();
  EXPECT_EQ(s.Phase(), TouchPhase::Ended) << "one touch: nothing at list place 1";
  Input::TouchDown(6, {7, 8});
  s.Update();
  // The record's number 1 picks the second touch in the list, the one put down as 6.
  EXPECT_EQ(s.Position(), Vector2(7, 8));
  EXPECT_EQ(s.Phase(), TouchPhase::Began);
}

}  // namespace
}  // namespace Tarvo::Framework::IO

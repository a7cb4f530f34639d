/*
 * Drives the rope and the circling mover through the test clock and checks positions against
 * heights and corners worked out by hand. The fixture builds each rope under its own top at height
 * 10, so a section's expected height is 10 minus its distance down the rope. Step advances the
 * frames, and a step of 0 lets the hooks run without time passing. The rebuild test compares a
 * changed rope with one freshly built at the final length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/testing/TestClock.h"
#include "core/Global.h"
#include "effects/dynamics/MoveAround.h"
#include "effects/dynamics/SwingRope.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Tarvo::Framework::Dynamics {
namespace {

using Engine::Vector3;

class MotionTest : public Testing::ClockTest {
 protected:
  void TearDown() override {
    // The flag is global and freezes MoveAround, so one left set would hold still the movers of
    // later tests.
    Global::IsGamePaused = false;
    ClockTest::TearDown();
  }
  // A rope of `length` in sections of `section` under a top at (0, 10, 0).
  SwingRope& Rope(float length, float section, Engine::Transform** topOut = nullptr) {
    // The rope object stays inactive until its fields are set, because the chain is laid out from
    // RopeLength, SectionLength and TopConnected as they stand at the start. The step of 0 at the
    // end gives the callers a built chain to read.
    Engine::SceneObject& top = *Engine::SceneObject::Create("top");
    top.transform().SetPosition(Vector3(0, 10, 0));
    Engine::SceneObject& o = *Engine::SceneObject::Create("rope");
    o.SetActive(false);
    o.AddComponent<Engine::LineRenderer>();
    auto& rope = o.AddComponent<SwingRope>();
    rope.TopConnected = Engine::Ref<Engine::Transform>(top.transform());
    rope.RopeLength = length;
    rope.SectionLength = section;
    o.SetActive(true);
    if (topOut != nullptr) *topOut = &top.transform();
    Step(0.0);
    return rope;
  }
  // Heights run from the bottom section to the top, in the order of Sections().
  static std::vector<float> Heights(const SwingRope& rope) {
    std::vector<float> out;
    for (const auto& s : rope.Sections()) out.push_back(s.Position().y);
    return out;
  }
  static std::vector<float> Lengths(const SwingRope& rope) {
    std::vector<float> out;
    for (const auto& s : rope.Sections()) out.push_back(s.Length());
    return out;
  }
};

TEST_F(MotionTest, MoveAroundRunsRoundItsPolygon) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("mover");
  o.transform().SetPosition(Vector3(5, 0, 5));
  // Awake wraps StartTime and takes the object's position as Center, so the position and the
  // fields must be set before activation.
  o.SetActive(false);
  auto& mover = o.AddComponent<MoveAround>();
  mover.Radius = 2;
  mover.StartTime = 12;
  o.SetActive(true);
  EXPECT_FLOAT_EQ(mover.StartTime, 2) << "whole periods taken off";
  mover.Move();
  Step(0.0);
  for (int i = 0; i < 5; ++i) Step(0.25);  // 1.25 s: corner 4 of 16
  // Corner 4 of 16 is a quarter turn: Center (5, 0, 5) plus the circle point (1, 0, 0) times
  // Radius 2 gives x 7, z 5.
  const Vector3 p = o.transform().position();
  EXPECT_NEAR(p.x, 7, 1e-4f);
  EXPECT_NEAR(p.z, 5, 1e-4f);
  Global::IsGamePaused = true;
  Step(1.0);
  EXPECT_EQ(o.transform().position(), p) << "still while paused";
  // Unpaused again, or the check with Period 0 would pass through the pause alone.
  Global::IsGamePaused = false;
  mover.Period = 0;
  Step(100.0);  // no period: holds still, no endless wrap
  EXPECT_EQ(o.transform().position(), p);
}

TEST_F(MotionTest, RopesAreBuiltInSections) {
  // With length 2.5 the chain starts at 7.5 and steps to 8.5 and 9.5; the section at 9.5 has only
  // 0.5 left to the top, whose own length is 0.
  struct Case {
    float length;
    std::vector<float> heights, lengths;
  } cases[] = {{3, {7, 8, 9, 10}, {1, 1, 1, 0}}, {2.5f, {7.5f, 8.5f, 9.5f, 10}, {1, 1, 0.5f, 0}}};
  for (const Case& c : cases) {
    SwingRope& rope = Rope(c.length, 1);
    const auto h = Heights(rope);
    const auto l = Lengths(rope);
    ASSERT_EQ(h.size(), c.heights.size()) << c.length;
    for (size_t i = 0; i < h.size(); ++i) {
      EXPECT_NEAR(h[i], c.heights[i], 1e-4f) << c.length << " #" << i;
      EXPECT_NEAR(l[i], c.lengths[i], 1e-4f) << c.length << " #" << i;
    }
  }
  SwingRope& rope = Rope(3, 1);
  EXPECT_NEAR(rope.GetPosition(0.5f).y, 8.5f, 1e-4f) << "1.5 below the top";
  EXPECT_NEAR(rope.GetPosition(0).y, 10, 1e-4f);
  EXPECT_NEAR(rope.GetPosition(2).y, 7, 1e-4f) << "past the bottom";
  SwingRope& endless = Rope(2, 0);  // raised to the minimum: the build ends
  // From height 8 in steps of 0.01 up to 9.8, where the tolerance ends the build, makes about 180
  // sections.
  EXPECT_GT(endless.Sections().size(), 10u);
}

static float Sum(const std::vector<float>& v) {
  float sum = 0;
  for (float x : v) sum += x;
  return sum;
}

// A rope rebuilt at run time is as long as one built at that length: the same
// section lengths; a longer one also takes the same heights (a shorter one keeps its
// bottom where it was, for the spring to pull up).
TEST_F(MotionTest, ARopeChangingLengthIsAsLongAsOneBuiltSo) {
  struct Case {
    float from, to;
  } cases[] = {{3, 3.5f}, {3, 5}, {3, 3.1f}, {2.5f, 4}, {0.5f, 3}, {3, 1.5f}, {3.5f, 3.4f}, {5, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    SwingRope& rope = Rope(c.from, 1);
    rope.RopeLength = c.to;
    // No time passes, so the spring's step is 0 and the heights read below are those the rebuild
    // set.
    Step(0.0);
    const SwingRope& built = Rope(c.to, 1);
    const auto l = Lengths(rope);
    EXPECT_NEAR(Sum(l), c.to, 1e-4f);
    const auto expected = Lengths(built);
    // Stops here on a mismatch, since the loops below index both chains by the same count.
    ASSERT_EQ(l.size(), expected.size());
    for (size_t i = 0; i < l.size(); ++i) EXPECT_NEAR(l[i], expected[i], 1e-4f) << "#" << i;
    if (c.to < c.from) continue;
    const auto h = Heights(rope);
    const auto expectedHeights = Heights(built);
    for (size_t i = 0; i < h.size(); ++i) EXPECT_NEAR(h[i], expectedHeights[i], 1e-4f) << "#" << i;
  }
}

TEST_F(MotionTest, WavesSwayTheSectionUnderTheTop) {
  SwingRope& rope = Rope(3, 1);
  SwingRope::RopeWave wave;
  wave.SetDefault();
  EXPECT_NEAR(wave.Curve.Evaluate(0.25f), 0.2f, 1e-4f);
  rope.Waves = {wave};
  for (int i = 0; i < 30; ++i) Step(0.05);
  // NodeIndex 1 counts from the top, which is the last section, so the swaying one is at size - 2.
  const auto& sections = rope.Sections();
  EXPECT_GT(std::fabs(sections[sections.size() - 2].Position().x), 1e-3f) << "the section under the top sways";
}

}  // namespace
}  // namespace Tarvo::Framework::Dynamics

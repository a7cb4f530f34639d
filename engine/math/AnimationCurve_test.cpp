#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {

TEST(AnimationCurve, EmptyAndSingleKey) {
  AnimationCurve curve;
  EXPECT_EQ(curve.Evaluate(3), 0.0f);
  EXPECT_EQ(curve.AddKey(Keyframe(1, 7)), 0);
  EXPECT_EQ(curve.Evaluate(-5), 7.0f);
  EXPECT_EQ(curve.Evaluate(50), 7.0f);
}

TEST(AnimationCurve, LinearAndEaseInOut) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
  struct Case { float time, linear, ease; };
  const Case cases[] = {
      {0, 0, 0}, {0.5f, 2.5f, 1.5625f}, {1, 5, 5}, {1.5f, 7.5f, 8.4375f}, {2, 10, 10},
      {-1, 0, 0}, {3, 10, 10},  // clamped outside the keys
  };
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  for (const Case& c : cases) {
    EXPECT_NEAR(line.Evaluate(c.time), c.linear, 1e-5f) << c.time;
    EXPECT_NEAR(ease.Evaluate(c.time), c.ease, 1e-5f) << c.time;
  }
  EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 9).length(), 1);  // no division by a zero span
  EXPECT_EQ(AnimationCurve::Constant(0, 5, 3).Evaluate(2.5f), 3.0f);
}

TEST(AnimationCurve, WrapModes) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case { WrapMode mode; float time, expected; };
  const Case cases[] = {
      {WrapMode::ClampForever, 1.5f, 1}, {WrapMode::Clamp, 1.5f, 1},     {WrapMode::Once, 7, 1},
      {WrapMode::Default, 3, 1},         {WrapMode::Loop, 1.25f, 0.25f}, {WrapMode::Loop, 3.5f, 0.5f},
      {WrapMode::PingPong, 1.25f, 0.75f}, {WrapMode::PingPong, 2.25f, 0.25f},
  };
  for (const Case& c : cases) {
    curve.postWrapMode = c.mode;
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
  }
  curve.preWrapMode = WrapMode::Loop;
  EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-5f);
  curve.preWrapMode = WrapMode::PingPong;
  EXPECT_NEAR(curve.Evaluate(-0.25f), 0.25f, 1e-5f);
  curve.preWrapMode = WrapMode::ClampForever;
  EXPECT_NEAR(curve.Evaluate(-0.25f), 0.0f, 1e-5f);
  // Infinite times cannot wrap: the first key's value, never a read past the keys.
  for (WrapMode mode : {WrapMode::Loop, WrapMode::PingPong}) {
    curve.preWrapMode = curve.postWrapMode = mode;
    EXPECT_EQ(curve.Evaluate(Mathf::Infinity), 0.0f);
    EXPECT_EQ(curve.Evaluate(Mathf::NegativeInfinity), 0.0f);
  }
  curve.postWrapMode = WrapMode::ClampForever;
  EXPECT_EQ(curve.Evaluate(Mathf::Infinity), 1.0f);
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
  AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10), Keyframe(1, 99)});
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[1].value, 10.0f);  // the first key with a time is kept
  EXPECT_EQ(curve.AddKey(Keyframe(1, 5)), -1);
  EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 15)), 2);
  EXPECT_EQ(curve.length(), 4);

  EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 3);  // moved to the end
  EXPECT_EQ(curve[0].time, 1.0f);
  EXPECT_EQ(curve[3].value, 30.0f);
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 77)), 0);  // time taken: value changes in place
  EXPECT_EQ(curve[0].time, 1.0f);
  EXPECT_EQ(curve[0].value, 77.0f);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(curve.AddKey(Keyframe(nan, 1)), -1);
  EXPECT_EQ(curve.MoveKey(1, Keyframe(nan, 1)), 1);
  EXPECT_EQ(AnimationCurve({Keyframe(nan, 1), Keyframe(1, 2), Keyframe(nan, 3), Keyframe(0, 4)}).length(), 2);
  EXPECT_EQ(curve.length(), 4);

  curve.RemoveKey(1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[1].time, 2.0f);
}

TEST(AnimationCurve, SmoothTangentsAndAddedKeys) {
  AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 3)});
  curve.SmoothTangents(1, 0);
  EXPECT_FLOAT_EQ(curve[1].inTangent, 1.5f);  // average of slopes 1 and 2
  EXPECT_FLOAT_EQ(curve[1].outTangent, 1.5f);
  curve.SmoothTangents(1, 1);
  EXPECT_FLOAT_EQ(curve[1].outTangent, 1.0f);
  curve.SmoothTangents(0, 0);
  EXPECT_FLOAT_EQ(curve[0].outTangent, 1.0f);
  curve.SmoothTangents(2, 0);
  EXPECT_FLOAT_EQ(curve[2].inTangent, 2.0f);

  AnimationCurve added;
  added.AddKey(0, 0);
  added.AddKey(2, 2);
  EXPECT_EQ(added.AddKey(1, 1), 1);
  EXPECT_FLOAT_EQ(added[1].outTangent, 1.0f);  // only the added key is smoothed
  EXPECT_NEAR(added.Evaluate(1.5f), 1.5f, 1e-5f);
}

TEST(AnimationCurve, WeightedTangentsAndSteps) {
  Keyframe a(0, 0, 0, 2), b(1, 1, 2, 0);
  const AnimationCurve plain({a, b});
  // Weights of 1/3 on both sides are the same curve as no weights.
  a.weightedMode = WeightedMode::Out;
  a.outWeight = 1.0f / 3.0f;
  b.weightedMode = WeightedMode::In;
  b.inWeight = 1.0f / 3.0f;
  const AnimationCurve weighted({a, b});
  for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;
  // Heavier out-weight pulls the curve further along the start tangent.
  a.outWeight = 0.9f;
  EXPECT_GT(AnimationCurve({a, b}).Evaluate(0.3f), plain.Evaluate(0.3f));

  const AnimationCurve step({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

}  // namespace
}  // namespace Engine

/*
 * Checks that the three axis curves keep the same keys through creation, adding and wrap mode
 * changes, and how keys compare by time.
 */
#include "base/curves/AnimationCurve3D.h"

#include <gtest/gtest.h>

namespace Tarvo::Framework {
namespace {

TEST(AnimationCurve3DTest, KeysInStepOnAllThreeAxes) {
  const auto line = AnimationCurve3D::Linear(0, {0, 0, 0}, 2, {2, 4, 6});
  // Time 1 is halfway through 0 to 2, so each component is half its end value.
  EXPECT_EQ(line.Evaluate(1), Engine::Vector3(1, 2, 3));
  const Engine::Vector3 a(1, 2, 3), b(-4, 5, 9);
  const auto ease = AnimationCurve3D::EaseInOut(0, a, 1, b);
  EXPECT_EQ(ease.Evaluate(0), a);
  EXPECT_EQ(ease.Evaluate(1), b);

  AnimationCurve3D curve;
  curve.AddKey(Keyframe3D(1, {1, 1, 1}));
  curve.AddKey(Keyframe3D(0, {0, 0, 0}));
  curve.AddKey(Keyframe3D(1, {5, 5, 5}));  // a time that has a key: refused on all three
  const auto keys = curve.GetKeys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].Time, 0);
  // Still 1, not 5: the key that came first keeps its place.
  EXPECT_EQ(keys[1].Value, Engine::Vector3(1, 1, 1));
  curve.SetPostWrapMode(Engine::WrapMode::Loop);
  EXPECT_EQ(curve.GetYKeys().size(), 2u);
  EXPECT_EQ(curve.PostWrapMode(), Engine::WrapMode::Loop);
  EXPECT_EQ(AnimationCurve3D::Create({}, {}, {}).Length(), 0);
  EXPECT_EQ(Keyframe3D::Compare(Keyframe3D(std::nanf(""), {}), Keyframe3D(-1e9f, {})), -1);
}

}  // namespace
}  // namespace Tarvo::Framework

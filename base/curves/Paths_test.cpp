/*
 * Checks paths on live scene objects: evaluation of splines and curves, wrapping, filling in of
 * missing keys, smoothing, distances and directions. The fixture builds splines whose key times
 * are their indexes, so expected values can be read off the keys. Most positions are compared with
 * a small tolerance for floating point rounding.
 */
#include "base/curves/Paths.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework {
namespace {

using Engine::Vector3;
using Engine::WrapMode;

class PathsTest : public Engine::Testing::EngineFixture {
 protected:
  // A spline through `keys` at times 0, 1, 2...; its object is switched on after setup.
  CRSpline3D& Spline(std::vector<Vector3> keys, WrapMode post = WrapMode::ClampForever) {
    auto object = Engine::SceneObject::Create("Path");
    // An inactive object puts off Awake, and with it Rebuild, until SetActive(true) below;
    // otherwise Rebuild would fill in default keys and times before the test's own are set.
    object->SetActive(false);
    auto& spline = object->AddComponent<CRSpline3D>();
    for (std::size_t i = 0; i < keys.size(); ++i) spline.Times.push_back(static_cast<float>(i));
    spline.Keys = std::move(keys);
    spline.PostWrapMode = post;
    object->SetActive(true);
    return spline;
  }
  static void Near(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
  }
};

TEST_F(PathsTest, SplinePassesItsKeysAtTheirTimesAndWraps) {
  CRSpline3D& line = Spline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  Near(line.Evaluate(1), {1, 0, 0});
  Near(line.Evaluate(0.5f), {0.5f, 0, 0});
  // Past the last time, 2, the default mode holds the end.
  Near(line.Evaluate(3.5f), line.Evaluate(2));
  CRSpline3D& loop = Spline({{0, 0, 0}, {1, 2, 0}, {2, 0, 1}}, WrapMode::Loop);
  // One lap is 2 long, so 3.5 comes round to 1.5.
  Near(loop.Evaluate(3.5f), loop.Evaluate(1.5f));
}

TEST_F(PathsTest, RebuildFillsMissingKeysAndClosesLoops) {
  auto object = Engine::SceneObject::Create("Empty");
  object->transform().SetPosition({1, 2, 3});
  object->SetActive(false);
  auto& empty = object->AddComponent<CRSpline3D>();
  object->SetActive(true);
  // With no keys given, the path starts at the object's position and runs one unit along z.
  EXPECT_EQ(empty.Keys, (std::vector<Vector3>{{1, 2, 3}, {1, 2, 4}}));
  EXPECT_EQ(empty.Times, (std::vector<float>{0, 1}));

  // The first and last key coincide, so the added ends are taken from across the joint instead of
  // being mirrored.
  const std::vector<Vector3> closed{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
  const auto c = CRSpline3D::GeneratorPathControlPoints(closed);
  EXPECT_EQ(c.front(), closed[2]) << "the second-to-last key";
  EXPECT_EQ(c.back(), closed[1]) << "the second key";
  EXPECT_THROW(CRSpline3D::Interpolate({{0, 0, 0}}, 0.5f), Engine::ArgumentException);
}

TEST_F(PathsTest, ValidIndexByWrapMode) {
  CRSpline3D& s = Spline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  struct Case {
    WrapMode pre, post;
    int index, expected;
  };
  // Five keys have indexes 0 to 4. Past the end, ping-pong repeats the last key as it turns (5 to
  // 4, 6 to 3); before the start it does not repeat the first, so -2 gives 2.
  const Case cases[] = {
      {WrapMode::ClampForever, WrapMode::Loop, 7, 2},       {WrapMode::ClampForever, WrapMode::PingPong, 5, 4},
      {WrapMode::ClampForever, WrapMode::PingPong, 6, 3},   {WrapMode::PingPong, WrapMode::ClampForever, -2, 2},
      {WrapMode::Loop, WrapMode::ClampForever, -1, 3},      {WrapMode::ClampForever, WrapMode::ClampForever, -3, 0},
      {WrapMode::ClampForever, WrapMode::ClampForever, 9, 4},
  };
  for (const Case& c : cases) {
    s.PreWrapMode = c.pre;
    s.PostWrapMode = c.post;
    EXPECT_EQ(s.GetValidIndex(c.index), c.expected) << c.index;
  }
}

TEST_F(PathsTest, SmoothingDistancesAndSampling) {
  // 3 points times 2 interpolations give 6 samples; the ends are met, the middle point is not.
  const auto smooth = CRSpline3D::SmoothCurve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 2);
  ASSERT_EQ(smooth.size(), 6u);
  EXPECT_EQ(smooth.front(), Vector3(0, 0, 0));
  Near(smooth.back(), {2, 0, 0});

  CRSpline3D& line = Spline({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
  const auto distances = Path3D::CalcDistances(&line, 3);
  ASSERT_EQ(distances.size(), 3u);
  // The requested 3 is raised to 10 chords per stretch. On a straight line that never turns back
  // they add up to the distance itself, 1 + 2.
  EXPECT_NEAR(distances[2], 3.0f, 0.05f);
  EXPECT_TRUE(Path3D::CalcDistances(nullptr, 3).empty());
  EXPECT_EQ(Path3D::CalcPoints(line, 5).size(), 5u);
  EXPECT_THROW(Path3D::CalcPoints(line, 1), Engine::ArgumentException);
  Near(line.GetDirection(0.5f, 0.01f), {1, 0, 0});
}

// The by-reference forms write the same unit direction, also the zero one where
// the path stands still, and see local keys through the object's turn.
TEST_F(PathsTest, DirectionFormsAgreeAndOverwriteTheGivenVector) {
  CRSpline3D& line = Spline({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
  line.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  line.UseWorldSpace = false;
  struct Case {
    float time;
    Vector3 expected;
  } cases[] = {{0.5f, {0, 0, -1}}, {5.0f, {0, 0, 0}}};  // x turned 90 degrees about y; past the end it stands
  for (const Case& c : cases) {
    // No unit or zero direction has this value, so a call that left the vector untouched would
    // fail.
    Vector3 byRef(7, 7, 7);
    line.GetDirection(c.time, 0.01f, byRef);
    Near(byRef, c.expected);
    Near(line.GetDirection(c.time, 0.01f), byRef);
  }
  Vector3 byRef01(7, 7, 7);
  line.GetDirection01(0.25f, 0.01f, byRef01);
  Near(byRef01, line.GetDirection01(0.25f, 0.01f));
  EXPECT_NEAR(byRef01.magnitude(), 1.0f, 1e-4);
  Vector3 still(7, 7, 7);
  // Two equal keys make all control points equal, so there is no movement to take a direction
  // from.
  Spline({{2, 2, 2}, {2, 2, 2}}).GetDirection01(0.5f, 0.01f, still);
  EXPECT_EQ(still, Vector3(0, 0, 0));
}

TEST_F(PathsTest, CurvePathSortsItsKeysAndFollowsTheCurve) {
  auto object = Engine::SceneObject::Create("Curve");
  object->SetActive(false);
  auto& curve = object->AddComponent<Curve3D>();
  // Given latest first: left unsorted, index 0 would be at time 2 and the length would be 0.
  curve.Keys = {Keyframe3D(2, {2, 0, 0}), Keyframe3D(0, {0, 0, 0})};
  object->SetActive(true);
  EXPECT_EQ(curve.GetTime(0), 0.0f);
  EXPECT_EQ(curve.TimeLength(), 2.0f);
  EXPECT_EQ(curve.Evaluate(2), Vector3(2, 0, 0));
}

}  // namespace
}  // namespace Tarvo::Framework
